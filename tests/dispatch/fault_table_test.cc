// I/O faults under SQLite, one at every position a command reaches the files, each answer
// checked against what a restart finds: an answer is the whole stored state or an error, and
// what the process answers next is what a fresh open of the file shows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "db/bootstrap.h"
#include "db/db_state.h"
#include "db/reopen.h"
#include "dispatch/dispatch_command.h"
#include "models/snapshot_json.h"
#include "support/damaged_database.h"
#include "support/fault_vfs.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::Fault;
using testing_support::FaultFiles;
using testing_support::FaultOperation;
namespace fs = std::filesystem;

struct FaultKind {
  const char* name;
  FaultOperation operation;
  int error;     // 0: the operation's own I/O error
  bool lasting;  // every later such operation fails too, until the fault is cleared
  // The log already holds committed frames, so a commit appends to it and closing the
  // connection has pages to copy back (and syncs to fail) before it may drop the log.
  bool log_in_use;
};

// On the database file and its log alike: a commit writes and syncs only the log.
constexpr FaultKind FAULTS[] = {
    {"read", FaultOperation::read, 0, false, false},
    {"write", FaultOperation::write, 0, false, false},
    {"full disk", FaultOperation::write, SQLITE_FULL, true, false},
    {"sync", FaultOperation::sync, 0, false, false},
    {"lasting sync", FaultOperation::sync, 0, true, false},
    {"sync, log in use", FaultOperation::sync, 0, false, true},
    {"lasting sync, log in use", FaultOperation::sync, 0, true, true},
};

void set_fault(FaultOperation operation, int at, int error = 0, bool lasting = false) {
  testing_support::set_fault(Fault{operation, FaultFiles::either, at, lasting, error});
}

// A store of `tasks` tasks with five checklist items each, beside an area, a project, a
// heading, tags and time blocks for the write commands to act on, written to `file` and
// closed, so the file alone holds it.
void make_store(const fs::path& file, int tasks) {
  auto conn = db::init_database_file(file, db::report_nothing);
  ASSERT_TRUE(conn) << conn.error();
  const std::string count = std::to_string(tasks - 1);
  auto filled = db::execute_batch(
      *conn,
      "BEGIN;"
      "INSERT INTO areas (id, title, color, sort_order) VALUES ('a1', 'Work', 'teal', 1);"
      "INSERT INTO areas (id, title, color, sort_order) VALUES ('a-empty', 'Empty', 'teal', 2);"
      "INSERT INTO projects (id, area_id, title, color, sort_order) VALUES "
      "('p1', 'a1', 'Site', 'amber', 0), ('p-empty', 'a1', 'Empty', 'amber', 1);"
      "INSERT INTO headings (id, project_id, title, sort_order) VALUES "
      "('h1', 'p1', 'Now', 0), ('h2', 'p1', 'Later', 1);"
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
          count +
          ") INSERT INTO tasks (id, project_id, heading_id, title, status, notes, tags, "
          "sort_order) SELECT printf('t%05d', i), 'p1', CASE WHEN i % 3 = 0 THEN 'h1' END, "
          "'Task number ' || i, 'open', printf('%.*c', 40 + i % 60, 'n'), '[\"urgent\"]', i "
          "FROM n;"
          "INSERT INTO checklist_items (id, task_id, text, done, sort_order) SELECT "
          "t.id || '-' || k.j, t.id, 'Item ' || k.j || ' of ' || t.title, k.j % 2, k.j FROM "
          "tasks t, (SELECT 0 AS j UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 "
          "UNION ALL SELECT 4) k;"
          "INSERT INTO timeblocks (id, title, start_slot, end_slot, color, task_id, date) VALUES "
          "('b1', 'Focus', 2, 4, 'red', 't00001', '2025-01-01'), "
          "('b2', 'Free', 6, 8, 'red', NULL, NULL);"
          "COMMIT;");
  ASSERT_TRUE(filled) << filled.error();
}

// The snapshot a restart would find: the file and its log copied, without the shared-memory
// index, as a killed process leaves them, and opened afresh.
std::string restart_view(const fs::path& file) {
  testing_support::TempDir restart;
  const fs::path copy = restart.path / file.filename();
  fs::copy_file(file, copy);
  const fs::path log = file.string() + "-wal";
  if (fs::exists(log)) fs::copy_file(log, copy.string() + "-wal");
  auto conn = db::reopen_database_file(copy.string());
  if (!conn) return "<no open: " + conn.error() + ">";
  auto snapshot = models::read_snapshot_json(*conn);
  if (!snapshot) return "<no snapshot: " + snapshot.error() + ">";
  return snapshot->text;
}

// One process on a copy of the store, its connection opened without the start-up check, so
// its first read of a page reaches the file.
struct Process {
  testing_support::TempDir dir;
  fs::path file;
  db::DbState state;

  // With `log_in_use`, a write that changes nothing the snapshot shows (the Inbox renamed
  // to its own name) leaves committed frames in the log first.
  explicit Process(const fs::path& store, bool log_in_use = false)
      : file(dir.path / "quillmore.db") {
    fs::copy_file(store, file);
    auto conn = db::reopen_database_file(file.string());
    EXPECT_TRUE(conn) << conn.error();
    if (conn) state.conn = std::move(*conn);
    if (log_in_use) {
      const dispatch::Reply renamed =
          run("update_area", {{"id", "area-inbox"}, {"data", {{"title", "Inbox"}}}});
      EXPECT_TRUE(renamed.ok) << renamed.body;
      EXPECT_TRUE(fs::exists(file.string() + "-wal"));
    }
  }

  dispatch::Reply run(const std::string& name, const json& args) {
    return dispatch::dispatch_command(name, args, &state)
        .value_or(dispatch::Reply{false, "<unrecognised>"});
  }
};

struct Command {
  const char* name;
  json args;
};

const std::vector<Command>& write_commands() {
  static const std::vector<Command> commands = {
      {"create_area", {{"id", "a-new"}, {"title", "New"}, {"color", "teal"}}},
      {"update_area", {{"id", "a1"}, {"data", {{"title", "Renamed"}, {"collapsed", true}}}}},
      {"delete_area", {{"id", "a-empty"}}},
      {"create_project", {{"id", "p-new"}, {"areaId", "a1"}, {"title", "New"}, {"color", "x"}}},
      {"update_project", {{"id", "p1"}, {"data", {{"title", "Renamed"}}}}},
      {"delete_project", {{"id", "p-empty"}}},
      {"create_heading", {{"id", "h-new"}, {"projectId", "p1"}, {"title", "New"}}},
      {"update_heading", {{"id", "h1"}, {"data", {{"title", "Renamed"}}}}},
      {"delete_heading", {{"id", "h2"}}},
      {"create_task",
       {{"data",
         {{"id", "t-new"},
          {"projectId", "p1"},
          {"title", "New"},
          {"checklist", {{{"id", "c-new-1"}, {"text", "one"}}, {{"id", "c-new-2"}}}}}}}},
      {"update_task",
       {{"id", "t00002"}, {"data", {{"title", "Renamed"}, {"status", "completed"}}}}},
      {"delete_task", {{"id", "t00001"}}},
      {"create_checklist_item", {{"taskId", "t00003"}, {"data", {{"id", "c-new"}}}}},
      {"update_checklist_item",
       {{"taskId", "t00003"}, {"itemId", "t00003-1"}, {"data", {{"done", false}}}}},
      {"delete_checklist_item", {{"taskId", "t00003"}, {"itemId", "t00003-2"}}},
      {"create_tag", {{"id", "g-new"}, {"label", "new"}, {"color", "red"}}},
      {"replace_tags",
       {{"tags", {{{"id", "g1"}, {"label", "one"}}, {{"id", "g2"}, {"label", "two"}}}}}},
      {"create_timeblock",
       {{"id", "b-new"}, {"title", "T"}, {"startSlot", 1}, {"endSlot", 2}, {"color", "red"}}},
      {"update_timeblock", {{"id", "b2"}, {"data", {{"startSlot", 7}}}}},
      {"delete_timeblock", {{"id", "b2"}}},
      {"import_records",
       {{"areas", {{{"id", "ai"}, {"title", "Imported"}, {"color", "teal"}}}},
        {"projects", {{{"id", "pi"}, {"areaId", "ai"}, {"title", "P"}, {"color", "teal"}}}},
        {"tasks",
         {{{"id", "ti1"}, {"projectId", "pi"}, {"title", "One"}},
          {{"id", "ti2"}, {"projectId", "pi"}, {"title", "Two"}}}}}},
  };
  return commands;
}

// Two snapshots compared without printing them whole: where they part is enough to go on.
::testing::AssertionResult same_snapshot(const std::string& shown, const std::string& stored) {
  if (shown == stored) return ::testing::AssertionSuccess();
  const auto parted = std::mismatch(shown.begin(), shown.end(), stored.begin(), stored.end());
  const std::size_t at = static_cast<std::size_t>(parted.first - shown.begin());
  const std::size_t from = at < 60 ? 0 : at - 60;
  return ::testing::AssertionFailure()
         << "snapshots of " << shown.size() << " and " << stored.size() << " bytes part at " << at
         << ": ..." << shown.substr(from, 160) << "\n  against ..." << stored.substr(from, 160);
}

struct FaultTableTest : ::testing::Test {
  static void SetUpTestSuite() { testing_support::install_fault_vfs(); }
  void TearDown() override { testing_support::clear_faults(); }
};

// How often `command` reaches the files by the fault's operation when nothing fails.
int positions(const fs::path& store, const Command& command, const FaultKind& fault) {
  Process process(store, fault.log_in_use);
  testing_support::clear_faults();
  (void)process.run(command.name, command.args);
  return testing_support::operation_count(fault.operation, FaultFiles::either);
}

TEST_F(FaultTableTest, AColdLoadAllIsWholeOrAnErrorAtEveryReadFault) {
  testing_support::TempDir dir;
  const fs::path store = dir.path / "store.db";
  make_store(store, 1000);
  const std::string whole = restart_view(store);
  ASSERT_EQ(json::parse(whole)["tasks"].size(), 1000u);
  const Command load_all{"load_all", json::object()};
  const int reads = positions(store, load_all, FAULTS[0]);
  ASSERT_GT(reads, 100);  // the snapshot crosses many pages
  int refused = 0;
  for (int nth = 1; nth <= reads; ++nth) {
    SCOPED_TRACE("read fault at position " + std::to_string(nth) + " of " + std::to_string(reads));
    Process process(store);
    set_fault(FaultOperation::read, nth);
    const dispatch::Reply answer = process.run("load_all", json::object());
    ASSERT_EQ(testing_support::faults_injected(), 1);
    testing_support::clear_faults();
    if (answer.ok) {
      ASSERT_TRUE(same_snapshot(answer.body, whole));
    } else {
      ++refused;
      EXPECT_EQ(answer.body, "disk I/O error");
    }
    const dispatch::Reply next = process.run("load_all", json::object());
    ASSERT_TRUE(next.ok) << next.body;
    ASSERT_TRUE(same_snapshot(next.body, whole));
  }
  // Most positions are a page the snapshot needs; a read SQLite can do without (the log's
  // header) may answer whole.
  EXPECT_GT(refused, reads / 2);
  std::printf("%d read positions, %d refused, the rest answered whole\n", reads, refused);
}

TEST_F(FaultTableTest, AWriteCommandMeetingAFaultAnswersAsTheFileThenHolds) {
  testing_support::TempDir dir;
  const fs::path store = dir.path / "store.db";
  make_store(store, 100);
  const std::string before = restart_view(store);
  int runs = 0, stored = 0, refused = 0, replayed = 0;
  for (const Command& command : write_commands()) {
    SCOPED_TRACE(command.name);
    std::string after;
    {
      Process clean(store);
      const dispatch::Reply answer = clean.run(command.name, command.args);
      ASSERT_TRUE(answer.ok) << answer.body;
      after = restart_view(clean.file);
      ASSERT_FALSE(same_snapshot(after, before));
    }
    for (const FaultKind& fault : FAULTS) {
      const int reached = positions(store, command, fault);
      for (int nth = 1; nth <= reached; ++nth) {
        SCOPED_TRACE(std::string(fault.name) + " fault at position " + std::to_string(nth) +
                     " of " + std::to_string(reached));
        ++runs;
        Process process(store, fault.log_in_use);
        set_fault(fault.operation, nth, fault.error, fault.lasting);
        const dispatch::Reply answer = process.run(command.name, command.args);
        testing_support::clear_faults();
        const std::string restarted = restart_view(process.file);
        if (answer.ok) {
          ++stored;
          EXPECT_TRUE(same_snapshot(restarted, after));
        } else {
          // A change refused although its log was written (the sync failed) is what a restart
          // replays: the process, opened again, shows it too, and the page reloads its lists.
          ++(restarted == after ? replayed : refused);
          EXPECT_TRUE(restarted == before || restarted == after)
              << answer.body << ": " << same_snapshot(restarted, before).message();
          EXPECT_TRUE(answer.body.ends_with("disk I/O error") ||
                      answer.body.ends_with("database or disk is full"))
              << answer.body;
        }
        // What the process shows next is what the restart shows.
        const dispatch::Reply shown = process.run("load_all", json::object());
        ASSERT_TRUE(shown.ok) << shown.body;
        EXPECT_TRUE(same_snapshot(shown.body, restarted));
        // And it keeps taking commands: sent again, a refused change is stored (one the
        // process already shows stored is not sent again, as the page would not).
        if (restarted != after) {
          const dispatch::Reply again = process.run(command.name, command.args);
          EXPECT_TRUE(again.ok) << again.body;
        }
        EXPECT_TRUE(same_snapshot(process.run("load_all", json::object()).body, after));
        EXPECT_TRUE(same_snapshot(restart_view(process.file), after));
      }
    }
  }
  EXPECT_GT(runs, 100);
  std::printf("%d faulted write commands: %d stored, %d refused, %d refused and replayed\n", runs,
              stored, refused, replayed);
}

// A store damaged under a running process (a leaf page overwritten by another program, a
// failing disk): every answer is what a restart finds, an error, and from then on nothing is
// written to the file.
TEST_F(FaultTableTest, DamageMetAfterStartIsAnsweredAsARestartFindsItAndStopsTheWriting) {
  testing_support::TempDir dir;
  const fs::path store = dir.path / "store.db";
  make_store(store, 100);
  Process process(store);
  std::string bytes = testing_support::file_bytes(process.file);
  const std::size_t page_size = 4096;
  ASSERT_EQ(((static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17])),
            static_cast<int>(page_size));
  std::size_t damaged = 0;
  for (std::size_t at = page_size; at + page_size <= bytes.size() && damaged == 0;
       at += page_size) {
    const std::string_view page(bytes.data() + at, page_size);
    if (page[0] == 0x0D && page.find("Task number 50") != std::string_view::npos) damaged = at;
  }
  ASSERT_NE(damaged, 0u) << "no leaf page holds the task";
  for (std::size_t i = 0; i < page_size; ++i) bytes[damaged + i] = static_cast<char>(0x5A ^ i);
  std::ofstream(process.file, std::ios::binary | std::ios::in | std::ios::out) << bytes;
  const std::string malformed = "database disk image is malformed";

  const dispatch::Reply first = process.run("load_all", json::object());
  EXPECT_FALSE(first.ok);
  EXPECT_EQ(first.body, malformed);
  EXPECT_EQ(restart_view(process.file), "<no snapshot: " + malformed + ">");

  const Command writes[] = {
      {"create_area", {{"id", "a-new"}, {"title", "New"}, {"color", "teal"}}},
      {"update_task", {{"id", "t00002"}, {"data", {{"title", "Renamed"}}}}},
      {"delete_timeblock", {{"id", "b2"}}},
      {"replace_tags", {{"tags", json::array()}}},
  };
  for (const Command& write : writes) {
    SCOPED_TRACE(write.name);
    const dispatch::Reply refused = process.run(write.name, write.args);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.body, "Database file is damaged, left unchanged: " + malformed);
  }
  EXPECT_EQ(process.run("load_all", json::object()).body, malformed);
  EXPECT_EQ(testing_support::file_bytes(process.file), bytes);
}

// Each failure is noted on its connection with the kind its caller acts on, the gravest kept,
// until it is taken.
TEST_F(FaultTableTest, EachFailureIsNotedWithItsKind) {
  testing_support::TempDir dir;
  const fs::path store = dir.path / "store.db";
  make_store(store, 10);
  const struct {
    const char* name;
    void (*fail)(db::Connection& conn, const fs::path& file);
    db::FailureKind kind;
  } cases[] = {
      {"a constraint",
       [](db::Connection& conn, const fs::path&) {
         EXPECT_FALSE(db::execute(conn, "INSERT INTO areas (id, title) VALUES ('a1', 'Again')"));
       },
       db::FailureKind::other},
      {"a lock held by another writer",
       [](db::Connection& conn, const fs::path& file) {
         auto other = db::reopen_database_file(file.string());
         ASSERT_TRUE(other);
         ASSERT_TRUE(db::execute_batch(*other, "BEGIN IMMEDIATE"));
         ASSERT_TRUE(db::execute_batch(conn, "PRAGMA busy_timeout = 0"));
         EXPECT_FALSE(db::execute_batch(conn, "BEGIN IMMEDIATE"));
       },
       db::FailureKind::busy},
      {"a read that fails",
       [](db::Connection& conn, const fs::path&) {
         set_fault(FaultOperation::read, 1);
         EXPECT_FALSE(db::execute(conn, "SELECT COUNT(*) FROM checklist_items"));
       },
       db::FailureKind::io},
      {"a full disk, then a constraint",
       [](db::Connection& conn, const fs::path&) {
         set_fault(FaultOperation::write, 1, SQLITE_FULL, true);
         EXPECT_FALSE(db::execute(conn, "UPDATE tasks SET notes = 'x'"));
         testing_support::clear_faults();
         EXPECT_FALSE(db::execute(conn, "INSERT INTO areas (id, title) VALUES ('a1', 'Again')"));
       },
       db::FailureKind::io},
      {"a statement on a table the file lacks",
       [](db::Connection& conn, const fs::path&) {
         EXPECT_FALSE(db::prepare(conn, "SELECT * FROM no_such_table"));
       },
       db::FailureKind::other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Process process(store);
    db::Connection& conn = process.state.conn;
    EXPECT_EQ(db::take_failure_kind(conn), db::FailureKind::none);
    c.fail(conn, process.file);
    testing_support::clear_faults();
    EXPECT_EQ(db::take_failure_kind(conn), c.kind);
    EXPECT_EQ(db::take_failure_kind(conn), db::FailureKind::none);  // taken
  }
}

}  // namespace
