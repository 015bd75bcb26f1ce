/*
 * Tests the line-based JSON command driver in two ways: in-process through invoke::answer_line
 * against the fixture's db_state, and as the spawned executable reading a script on standard
 * input. Each input line gets exactly one output line, either {"ok":…} carrying the command's
 * result or {"err":…} carrying a message, and the process tests compare those lines byte for byte.
 * Exit status is 0 once input is closed and 101 when the database cannot be opened. Stored rows
 * are checked by a later process's load_all. Each SpawnedProcess is used in order: start,
 * write_all, close_input, read_line or read_rest, and wait last.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/damaged_database.h"
#include "support/db_state_fixture.h"
#include "support/deep_json.h"
#include "support/spawned_process.h"
#include "support/temp_dir.h"
#include "text/json_depth.h"
#include "tools/invoke/invoke_line.h"

namespace {

// Adds nothing to DbStateTest, so TEST_F gets the fixture's db_state.
struct InvokeLineTest : testing_support::DbStateTest {};

TEST_F(InvokeLineTest, EachLineGetsOneAnswerOfTheFixedShape) {
  // Each pair is an input line and its exact answer. A delete of an unknown id answers false,
  // while an update of one answers null. Command names are case-sensitive, so "Load_all" is not
  // found. The quote inside x\"y comes back escaped again inside the message.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"cmd":"delete_area","args":{"id":"nope"}})", R"({"ok":false})"},
      {R"({"cmd":"update_tag","args":{"id":"nope","data":{}}})", R"({"ok":null})"},
      {R"({"cmd":"update_task","args":{"id":"t1"}})",
       R"({"err":"invalid args `data` for command `update_task`: command update_task missing required key data"})"},
      // "args" left out counts as {}.
      {R"({"cmd":"delete_task"})",
       R"({"err":"invalid args `id` for command `delete_task`: command delete_task missing required key id"})"},
      {R"({"cmd":"Load_all","args":{}})", R"({"err":"Command Load_all not found"})"},
      {R"({"cmd":"x\"y"})", R"({"err":"Command x\"y not found"})"},
      {"", R"({"err":"input line is not a JSON object"})"},
      {"not json", R"({"err":"input line is not a JSON object"})"},
      {R"(["load_all"])", R"({"err":"input line is not a JSON object"})"},
      {R"({"args":{}})", R"({"err":"input line has no string member \"cmd\""})"},
      {R"({"cmd":7})", R"({"err":"input line has no string member \"cmd\""})"},
      // A non-object "args" is handed on as it is: load_all runs with any body.
      {R"({"cmd":"delete_area","args":"x"})",
       R"({"err":"invalid args `id` for command `delete_area`: command delete_area missing required key id"})"},
  };
  // Streaming the line makes a failure show which input went wrong.
  for (const auto& [line, answer] : cases) {
    EXPECT_EQ(invoke::answer_line(line, &db_state), answer) << line;
  }
  // Only the prefix is compared because the full snapshot depends on the rows the fixture seeds;
  // the non-object args value 5 is accepted.
  EXPECT_TRUE(invoke::answer_line(R"({"cmd":"load_all","args":5})", &db_state)
                  .starts_with(R"({"ok":{"areas":[)"));
}

// The driver's whole contract, byte for byte, through the real executable.
TEST(InvokeProcess, AScriptedSessionAnswersLineForLine) {
  testing_support::TempDir dir;
  // Both "nested" and "deeper" are absent in the fresh TempDir, so every ok answer below shows the
  // driver created the missing parent directories.
  const std::string db_path = (dir.path / "nested" / "deeper" / "test.db").string();
  // Thirteen lines, each matched by one answer in expected. The garbage line, the Load_all line
  // and the float startSlot line show that a rejected line does not stop the later ones.
  const std::string script =
      R"({"cmd":"replace_tags","args":{"tags":[{"id":"g1","label":"urgent","color":"#ff0000"}]}})"
      "\n"
      R"({"cmd":"create_area","args":{"id":"a1","title":"Work","color":"teal","description":"desk"}})"
      "\n"
      R"({"cmd":"create_project","args":{"id":"p1","areaId":"a1","title":"Site","color":"amber"}})"
      "\n"
      R"({"cmd":"create_task","args":{"data":{"id":"t1","projectId":"p1","title":"Write \"copy\"","tags":["urgent"],"checklist":[{"id":"c1","text":"draft"}]}}})"
      "\n"
      R"({"cmd":"update_task","args":{"id":"t1","data":{"status":"in_progress","notes":"ünï\tcode","deadline":"2025-05-01"}}})"
      "\n"
      R"({"cmd":"update_task","args":{"id":"t1"}})"
      "\n"
      R"({"cmd":"create_timeblock","args":{"id":"b1","title":"Focus","startSlot":18,"endSlot":20,"color":"#00ff00","taskId":"t1"}})"
      "\n"
      R"({"cmd":"create_timeblock","args":{"title":"Focus","startSlot":2.0,"endSlot":20,"color":"#00ff00"}})"
      "\n"
      "garbage\n"
      R"({"cmd":"Load_all"})"
      "\n"
      R"({"cmd":"delete_area","args":{"id":"zz","extra":true}})"
      "\n"
      R"({"cmd":"get_system_locale","args":{"ignored":1}})"
      "\n"
      R"({"cmd":"load_all"})";  // the last line has no line feed

  // Answers keep a fixed key order and leave out absent optional keys: the create answer has no
  // deadline or notes. Each answer ends in "\n", including the one for the unterminated last line.
  // a1 gets sortOrder 1 because area-inbox already holds 0. "de-DE" is the locale the child
  // inherits as de_DE.UTF-8.
  const std::string expected =
      R"({"ok":[{"id":"g1","label":"urgent","color":"#ff0000","sortOrder":0}]})"
      "\n"
      R"({"ok":{"id":"a1","title":"Work","color":"teal","collapsed":false,"sortOrder":1,"description":"desk"}})"
      "\n"
      R"({"ok":{"id":"p1","areaId":"a1","title":"Site","color":"amber","sortOrder":0,"archived":false}})"
      "\n"
      R"({"ok":{"id":"t1","projectId":"p1","title":"Write \"copy\"","status":"open","tags":["urgent"],"checklist":[{"id":"c1","text":"draft","done":false}],"sortOrder":0}})"
      "\n"
      R"({"ok":{"id":"t1","projectId":"p1","title":"Write \"copy\"","status":"in_progress","deadline":"2025-05-01","notes":"ünï\tcode","tags":["urgent"],"checklist":[{"id":"c1","text":"draft","done":false}],"sortOrder":0}})"
      "\n"
      R"({"err":"invalid args `data` for command `update_task`: command update_task missing required key data"})"
      "\n"
      R"({"ok":{"id":"b1","title":"Focus","startSlot":18,"endSlot":20,"color":"#00ff00","taskId":"t1"}})"
      "\n"
      R"({"err":"invalid args `startSlot` for command `create_timeblock`: invalid type: floating point `2.0`, expected i64"})"
      "\n"
      R"({"err":"input line is not a JSON object"})"
      "\n"
      R"({"err":"Command Load_all not found"})"
      "\n"
      R"({"ok":false})"
      "\n"
      R"({"ok":"de-DE"})"
      "\n"
      R"({"ok":{"areas":[{"id":"area-inbox","title":"Inbox","color":"slate","collapsed":false,"sortOrder":0},{"id":"a1","title":"Work","color":"teal","collapsed":false,"sortOrder":1,"description":"desk"}],"projects":[{"id":"project-inbox","areaId":"area-inbox","title":"Inbox","color":"slate","sortOrder":0,"archived":false},{"id":"p1","areaId":"a1","title":"Site","color":"amber","sortOrder":0,"archived":false}],"headings":[],"tasks":[{"id":"t1","projectId":"p1","title":"Write \"copy\"","status":"in_progress","deadline":"2025-05-01","notes":"ünï\tcode","tags":["urgent"],"checklist":[{"id":"c1","text":"draft","done":false}],"sortOrder":0}],"tagDefinitions":[{"id":"g1","label":"urgent","color":"#ff0000","sortOrder":0}],"timeBlocks":[{"id":"b1","title":"Focus","startSlot":18,"endSlot":20,"color":"#00ff00","taskId":"t1"}]}})"
      "\n";

  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // LC_ALL is set only around start, so the child inherits it while the test process and later
  // tests do not.
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, db_path}));
  ::unsetenv("LC_ALL");
  // Closing input is what lets the driver reach end of input, answer the final line and exit, so
  // read_rest can return.
  ASSERT_TRUE(invoke.write_all(script));
  invoke.close_input();
  // The migration report of the fresh database stays off standard output.
  EXPECT_EQ(invoke.read_rest(), expected);
  // Exit status stays 0 although several lines were answered with errors.
  EXPECT_EQ(invoke.wait(), 0);
}

// Each answer is read while input is still open, so output held back until exit would make
// read_line block here instead of returning.
TEST(InvokeProcess, EachAnswerIsFlushedBeforeTheNextLineIsRead) {
  testing_support::TempDir dir;
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, (dir.path / "q.db").string()}));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(invoke.write_all(R"({"cmd":"delete_tag","args":{"id":"x"}})"
                                 "\n"));
    EXPECT_EQ(invoke.read_line(), R"({"ok":false})");  // input still open
  }
  invoke.close_input();
  // Closing input adds no extra output.
  EXPECT_EQ(invoke.read_rest(), "");
  EXPECT_EQ(invoke.wait(), 0);
}

// Each hostile line gets its rejection from the running driver, which then answers a good
// line: a crash would end the answers early.
TEST(InvokeProcess, HostileLinesAreRejectedAndTheDriverKeepsAnswering) {
  using testing_support::nested_arrays;
  // Built from text::json_too_deep_message() and inserted without escaping, so the test follows
  // that function's wording.
  const std::string too_deep = R"({"err":")" + text::json_too_deep_message() + R"("})";
  struct Case {
    std::string line;
    std::string answer;
  };
  // The bare nested array at top level is answered with the depth message, not "not a JSON
  // object", so depth is judged before the object check. The 4,000,000-character notes target t1,
  // which this database lacks, hence {"ok":null}.
  const std::vector<Case> cases = {
      // About 60 KB: the update that once killed the driver in its JSON writer.
      {R"({"cmd":"update_task","args":{"id":"t1","data":{"tags":)" + nested_arrays(25'000) + "}}}",
       too_deep},
      {R"({"cmd":"replace_tags","args":{"tags":)" + nested_arrays(100'000) + "}}", too_deep},
      {R"({"cmd":"load_all","args":)" + testing_support::nested_objects(1'000) + "}", too_deep},
      {nested_arrays(100'000), too_deep},
      // A large line that is only long, not deep, is an ordinary request.
      {R"({"cmd":"update_task","args":{"id":"t1","data":{"notes":")" + std::string(4'000'000, 'n') +
           R"("}}})",
       R"({"ok":null})"},
  };
  testing_support::TempDir dir;
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, (dir.path / "q.db").string()}));
  for (const Case& c : cases) {
    ASSERT_TRUE(invoke.write_all(c.line + "\n"));
    // Only the first 60 characters are printed, since some lines run to megabytes.
    EXPECT_EQ(invoke.read_line(), c.answer) << c.line.substr(0, 60);
  }
  // An answer after all hostile lines shows the same process is still running.
  ASSERT_TRUE(invoke.write_all(R"({"cmd":"delete_tag","args":{"id":"x"}})"
                               "\n"));
  EXPECT_EQ(invoke.read_line(), R"({"ok":false})");
  invoke.close_input();
  EXPECT_EQ(invoke.wait(), 0);
}

TEST(InvokeProcess, ABootstrapFailureExitsWith101) {
  testing_support::TempDir dir;
  // blocker is a regular file, so blocker/sub cannot be created as a directory and opening the
  // database fails.
  const auto blocker = dir.path / "a-file";
  std::ofstream(blocker) << "not a directory";
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, (blocker / "sub" / "q.db").string()}));
  invoke.close_input();
  // The failure writes nothing to standard output.
  EXPECT_EQ(invoke.read_rest(), "");
  EXPECT_EQ(invoke.wait(), 101);
}

TEST(InvokeProcess, ADamagedDatabaseExitsWith101AndKeepsItsBytes) {
  testing_support::TempDir dir;
  const auto file = dir.path / "q.db";
  // The bytes are taken before the driver runs and compared with == rather than EXPECT_EQ, so a
  // failure does not print the whole file.
  ASSERT_TRUE(testing_support::make_damaged_database(file, 2'000));
  const std::string before = testing_support::file_bytes(file);
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, file.string()}));
  invoke.close_input();
  EXPECT_EQ(invoke.read_rest(), "");
  EXPECT_EQ(invoke.wait(), 101);
  EXPECT_TRUE(testing_support::file_bytes(file) == before);
}

// A damaged leaf, which no interior page shows, once opened and answered every command.
TEST(InvokeProcess, ADamagedLeafIsRefusedWithTheDamageMessageAndKeepsItsBytes) {
  testing_support::TempDir dir;
  const auto file = dir.path / "q.db";
  ASSERT_TRUE(testing_support::make_leaf_damaged_database(file, 2'000));
  const std::string before = testing_support::file_bytes(file);
  testing_support::SpawnedProcess invoke;
  // Its standard error, where the refusal is said, read as its output.
  ASSERT_TRUE(invoke.start({"/bin/sh", "-c", "exec \"$0\" \"$1\" 2>&1 >/dev/null",
                            QUILLMORE_INVOKE_PATH, file.string()}));
  invoke.close_input();
  EXPECT_TRUE(invoke.read_rest().starts_with("Database file is damaged, left unchanged: "));
  EXPECT_EQ(invoke.wait(), 101);
  EXPECT_TRUE(testing_support::file_bytes(file) == before);
}

// Under a file-size limit the driver once died of SIGXFSZ at the first write past it; now
// that write is answered as an error, what was acknowledged before stays, and the driver
// goes on to the next line.
TEST(InvokeProcess, AWritePastTheFileSizeLimitIsAnsweredAsAnError) {
  testing_support::TempDir dir;
  const auto file = dir.path / "q.db";
  {
    // An unlimited first run creates and migrates the file, so the limit below meets only the data
    // writes.
    testing_support::SpawnedProcess first;
    ASSERT_TRUE(first.start({QUILLMORE_INVOKE_PATH, file.string()}));
    first.close_input();
    ASSERT_EQ(first.wait(), 0);
  }
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = 256 * 1024;
  // The limit is set on the test process only so the child inherits it at start; it is restored
  // straight afterwards whether or not start succeeded.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  testing_support::SpawnedProcess invoke;
  const bool started = invoke.start({QUILLMORE_INVOKE_PATH, file.string()});
  ::setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_TRUE(started);
  // 40 creates of about 60,000 bytes each come to roughly 2.4 MB, far past the 256 KiB limit, and
  // the delete makes 41 lines.
  const std::string notes(60'000, 'n');
  std::string script;
  for (int i = 0; i < 40; ++i) {
    script += R"({"cmd":"create_task","args":{"data":{"id":"t)" + std::to_string(i) +
              R"(","projectId":"project-inbox","title":"T","notes":")" + notes + "\"}}}\n";
  }
  script += R"({"cmd":"delete_task","args":{"id":"t0"}})"
            "\n";
  // The script is fed from another thread while this one reads answers, so neither side waits on a
  // full pipe while the other waits on it.
  std::thread feed([&] {
    invoke.write_all(script);
    invoke.close_input();
  });
  std::vector<std::string> answers;
  while (auto line = invoke.read_line()) answers.push_back(*line);
  feed.join();
  EXPECT_EQ(invoke.wait(), 0);
  // 41 answers means every line was answered, including those after the limit was hit.
  ASSERT_EQ(answers.size(), 41u);
  const auto refused = std::ranges::find_if(
      answers, [](const std::string& answer) { return answer.starts_with(R"({"err":)"); });
  ASSERT_NE(refused, answers.end()) << "the limit was never reached";
  // The index of the first err answer is the number of creates acknowledged before it, e.g. 3 when
  // answers 0 to 2 were ok.
  const auto acknowledged = refused - answers.begin();
  ASSERT_GT(acknowledged, 0);

  // A fresh process without the limit reads back what was stored.
  testing_support::SpawnedProcess unlimited;
  ASSERT_TRUE(unlimited.start({QUILLMORE_INVOKE_PATH, file.string()}));
  ASSERT_TRUE(unlimited.write_all(R"({"cmd":"load_all"})"
                                  "\n"));
  unlimited.close_input();
  const std::string snapshot = unlimited.read_rest();
  EXPECT_EQ(unlimited.wait(), 0);
  for (std::ptrdiff_t i = 0; i < acknowledged; ++i) {
    // The closing quote in the search keeps t1 from matching inside t10.
    EXPECT_NE(snapshot.find("\"id\":\"t" + std::to_string(i) + "\""), std::string::npos) << i;
  }
}

TEST(InvokeProcess, AnExistingDatabaseIsReopenedWithItsRows) {
  testing_support::TempDir dir;
  const std::string db_path = (dir.path / "q.db").string();
  // Two separate processes: the second can delete a1 only if the row the first created is on disk
  // when the file is reopened.
  for (const char* line : {R"({"cmd":"create_area","args":{"id":"a1","title":"A","color":"teal"}})",
                           R"({"cmd":"delete_area","args":{"id":"a1"}})"}) {
    testing_support::SpawnedProcess invoke;
    ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, db_path}));
    ASSERT_TRUE(invoke.write_all(std::string(line) + "\n"));
    invoke.close_input();
    const std::string answer = invoke.read_rest();
    // Each iteration accepts either answer: the create's echo of a1 or the delete's true.
    EXPECT_TRUE(answer == "{\"ok\":true}\n" || answer.starts_with("{\"ok\":{\"id\":\"a1\""))
        << answer;
    EXPECT_EQ(invoke.wait(), 0);
  }
}

// Two drivers on one file, each sending a stream of creates of every kind at once: a writer
// that finds the other one writing waits for it (the busy timeout) instead of being refused,
// and every create is stored.
TEST(InvokeProcess, TwoDriversCreatingAtOnceAreNeverRefusedForTheLock) {
  testing_support::TempDir dir;
  const std::string db_path = (dir.path / "q.db").string();
  {
    // Both drivers below are started after this process exits, on a file that already exists.
    testing_support::SpawnedProcess first;  // makes the file, so both start on a migrated one
    ASSERT_TRUE(first.start({QUILLMORE_INVOKE_PATH, db_path}));
    first.close_input();
    EXPECT_EQ(first.read_rest(), "");
    ASSERT_EQ(first.wait(), 0);
  }
  constexpr int CREATES = 150;
  // Three lines per step: a task with one checklist item, a tag, and a delete of a missing task.
  // The "a"/"b" prefix keeps the two drivers' ids distinct, e.g. who "b", i 7 gives tb7, cb7, gb7
  // and label lb7. That makes 450 lines per driver.
  const auto script = [](const std::string& who) {
    std::string lines;
    for (int i = 0; i < CREATES; ++i) {
      const std::string n = who + std::to_string(i);
      lines += R"({"cmd":"create_task","args":{"data":{"id":"t)" + n +
               R"(","projectId":"project-inbox","title":"T","checklist":[{"id":"c)" + n +
               R"(","text":"x"}]}}})"
               "\n";
      lines += R"({"cmd":"create_tag","args":{"id":"g)" + n + R"(","label":"l)" + n +
               R"(","color":"red"}})"
               "\n";
      lines += R"({"cmd":"delete_task","args":{"id":"none"}})"
               "\n";
    }
    return lines;
  };
  testing_support::SpawnedProcess drivers[2];
  const std::string scripts[2] = {script("a"), script("b")};
  for (auto& driver : drivers) ASSERT_TRUE(driver.start({QUILLMORE_INVOKE_PATH, db_path}));
  // Both streams are written by threads of their own, so neither driver waits for the other's
  // input to be sent.
  std::thread writers[2];
  // Each driver's input has its own writer thread, and the readers below drain both outputs at the
  // same time.
  for (int i = 0; i < 2; ++i) {
    writers[i] = std::thread([&, i] {
      drivers[i].write_all(scripts[i]);
      drivers[i].close_input();
    });
  }
  std::string answers[2];
  std::thread readers[2];
  for (int i = 0; i < 2; ++i) {
    readers[i] = std::thread([&, i] { answers[i] = drivers[i].read_rest(); });
  }
  for (auto& t : writers) t.join();
  for (auto& t : readers) t.join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(drivers[i].wait(), 0);
    // One line feed per answer, so 450 means every line was answered.
    EXPECT_EQ(std::count(answers[i].begin(), answers[i].end(), '\n'), 3 * CREATES);
    const std::size_t refused = answers[i].find("\"err\"");
    // On failure, prints 80 characters from the first err onward.
    EXPECT_EQ(refused, std::string::npos)
        << answers[i].substr(refused == std::string::npos ? 0 : refused, 80);
  }
  testing_support::SpawnedProcess reader;
  ASSERT_TRUE(reader.start({QUILLMORE_INVOKE_PATH, db_path}));
  ASSERT_TRUE(reader.write_all(R"({"cmd":"load_all"})"
                               "\n"));
  reader.close_input();
  const std::string snapshot = reader.read_rest();
  EXPECT_EQ(reader.wait(), 0);
  // Every task, checklist item and tag from both drivers must be in one snapshot read after both
  // have exited.
  for (const char* who : {"a", "b"}) {
    for (int i = 0; i < CREATES; ++i) {
      const std::string n = who + std::to_string(i);
      EXPECT_NE(snapshot.find("\"id\":\"t" + n + "\""), std::string::npos) << n;
      EXPECT_NE(snapshot.find("\"id\":\"c" + n + "\""), std::string::npos) << n;
      EXPECT_NE(snapshot.find("\"id\":\"g" + n + "\""), std::string::npos) << n;
    }
  }
}

// The driver's address space in bytes, from /proc; 0 when it cannot be read.
std::size_t address_space_of(pid_t pid) {
  // VmSize is given in kB, e.g. "VmSize:   204800 kB". substr(7) drops the label, stoull skips the
  // blanks and stops at " kB", and the value times 1024 gives 209,715,200 bytes.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// A snapshot too large for the memory left to the driver (as under `ulimit -v`) is answered
// "out of memory"; the commands after it are served as before, not refused for a lock that
// fault left behind.
TEST(InvokeProcess, ASnapshotThatRunsOutOfMemoryLeavesTheDriverServing) {
  testing_support::TempDir dir;
  const auto file = dir.path / "q.db";
  {
    // The file is built directly, not through the driver, so that 50,000 tasks go in within one
    // transaction.
    auto conn = db::init_database_file(file, db::report_nothing);
    ASSERT_TRUE(conn) << conn.error();
    // Each task gets 200-character notes from SQLite's printf, plus three checklist items named
    // like t7-0, t7-1 and t7-2, for 150,000 items in all.
    auto filled = db::execute_batch(
        *conn,
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49999) "
        "INSERT INTO tasks (id, project_id, title, notes, sort_order) "
        "SELECT 't' || i, 'project-inbox', 'Task ' || i, printf('%.*c', 200, 'n'), i FROM n;"
        "INSERT INTO checklist_items (id, task_id, text, sort_order) "
        "SELECT id || '-' || k.j, id, 'item', k.j FROM tasks, (SELECT 0 AS j UNION ALL SELECT 1 "
        "UNION ALL SELECT 2) k;"
        "COMMIT;");
    ASSERT_TRUE(filled) << filled.error();
  }
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, file.string()}));
  ASSERT_TRUE(invoke.write_all(R"({"cmd":"delete_tag","args":{"id":"x"}})"
                               "\n"));
  // This answer shows the driver has finished opening, so the size measured next includes its
  // startup memory.
  ASSERT_EQ(invoke.read_line(), R"({"ok":false})");  // open, and idle
  // Room for small commands, far from the tens of megabytes the snapshot takes.
  const std::size_t in_use = address_space_of(invoke.pid);
  ASSERT_GT(in_use, 0u);
  // Soft and hard limits are both set to current use plus 12 MiB, e.g. 200 MiB in use gives 212
  // MiB.
  const rlimit limited{in_use + 12 * 1024 * 1024, in_use + 12 * 1024 * 1024};
  // prlimit applies the limit to the running child without touching the test process.
  ASSERT_EQ(::prlimit(invoke.pid, RLIMIT_AS, &limited, nullptr), 0);
  // A nullptr answer marks the update of t7, which is checked by prefix only because its answer
  // also carries the task's notes and checklist. The second load_all shows the limit is still in
  // force.
  const std::pair<const char*, const char*> session[] = {
      {R"({"cmd":"load_all"})", R"({"err":"out of memory"})"},
      {R"({"cmd":"create_area","args":{"id":"a1","title":"A","color":"teal"}})",
       R"({"ok":{"id":"a1","title":"A","color":"teal","collapsed":false,"sortOrder":1}})"},
      {R"({"cmd":"update_task","args":{"id":"t7","data":{"title":"Seven"}}})", nullptr},
      {R"({"cmd":"delete_area","args":{"id":"a1"}})", R"({"ok":true})"},
      {R"({"cmd":"load_all"})", R"({"err":"out of memory"})"},
  };
  // SCOPED_TRACE names the command in any failure, and the ASSERTs stop at the first line that
  // gets no answer.
  for (const auto& [line, answer] : session) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(invoke.write_all(std::string(line) + "\n"));
    const auto got = invoke.read_line();
    ASSERT_TRUE(got.has_value());
    if (answer) {
      EXPECT_EQ(*got, answer);
    } else {
      EXPECT_TRUE(
          got->starts_with(R"({"ok":{"id":"t7","projectId":"project-inbox","title":"Seven")"))
          << got->substr(0, 120);
    }
  }
  invoke.close_input();
  EXPECT_EQ(invoke.wait(), 0);
}

}  // namespace
