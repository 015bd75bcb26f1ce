// quillmore-invoke is killed with SIGKILL at random moments of a CSV import; after every kill
// the database holds either the user's earlier data exactly or the whole import, never a part.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "db/bootstrap.h"
#include "db/sqlite.h"
#include "support/integrity_check.h"
#include "support/spawned_process.h"
#include "support/temp_dir.h"
#include "support/test_seed.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int EARLIER_TASKS = 300;
constexpr int IMPORTED_TASKS = 1000;
constexpr int ROUNDS_PER_MODE = 10;

using Ids = std::set<std::string>;

// One import as the page sends it: a new area and project, and tasks in them and the Inbox.
std::string import_line(bool replace, const std::string& prefix, Ids& task_ids) {
  json areas = json::array();
  json projects = json::array();
  if (replace) {
    areas.push_back(
        {{"id", "area-inbox"}, {"title", "Inbox"}, {"color", "slate"}, {"sortOrder", 0}});
    projects.push_back({{"id", "project-inbox"},
                        {"areaId", "area-inbox"},
                        {"title", "Inbox"},
                        {"color", "slate"},
                        {"sortOrder", 0}});
  }
  areas.push_back({{"id", prefix + "-area"}, {"title", prefix}, {"color", "teal"}});
  projects.push_back({{"id", prefix + "-project"},
                      {"areaId", prefix + "-area"},
                      {"title", prefix},
                      {"color", "teal"}});
  json tasks = json::array();
  for (int i = 0; i < IMPORTED_TASKS; ++i) {
    const std::string id = prefix + "-" + std::to_string(i);
    task_ids.insert(id);
    tasks.push_back({{"id", id},
                     {"projectId", i % 2 ? prefix + "-project" : "project-inbox"},
                     {"title", "Imported " + id},
                     {"status", "open"},
                     {"tags", {"csv"}},
                     {"notes", std::string(200, 'n')},
                     {"checklist", json::array()},
                     {"sortOrder", i}});
  }
  const json line = {
      {"cmd", "import_records"},
      {"args",
       {{"replaceExisting", replace}, {"areas", areas}, {"projects", projects}, {"tasks", tasks}}}};
  return line.dump() + "\n";
}

Ids stored_task_ids(const std::string& path) {
  auto conn = db::init_database_file(path, db::report_nothing);
  EXPECT_TRUE(conn.has_value()) << (conn ? "" : conn.error());
  Ids ids;
  if (!conn) return ids;
  auto stmt = db::prepare(*conn, "SELECT id FROM tasks");
  while (stmt && db::step(*stmt).value_or(db::Step::done) == db::Step::row) {
    ids.insert(db::column_text(*stmt, 0).value_or(""));
  }
  return ids;
}

// Sends `lines` to a new driver and waits for every answer, each of which must be a success.
void run_to_the_end(const std::string& db_path, const std::string& lines, int answers) {
  testing_support::SpawnedProcess invoke;
  ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, db_path}));
  ASSERT_TRUE(invoke.write_all(lines));
  invoke.close_input();
  for (int i = 0; i < answers; ++i) {
    const auto answer = invoke.read_line();
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(json::parse(*answer).contains("ok")) << *answer;
  }
  EXPECT_EQ(invoke.wait(), 0);
}

// The user's earlier tasks, created one by one as the page creates them.
Ids store_earlier_tasks(const std::string& db_path) {
  std::string lines;
  Ids ids;
  for (int i = 0; i < EARLIER_TASKS; ++i) {
    const std::string id = "earlier-" + std::to_string(i);
    ids.insert(id);
    lines +=
        json({{"cmd", "create_task"},
              {"args", {{"data", {{"id", id}, {"projectId", "project-inbox"}, {"title", id}}}}}})
            .dump() +
        "\n";
  }
  run_to_the_end(db_path, lines, EARLIER_TASKS);
  return ids;
}

// How long a driver takes from its start to the answer of one whole import.
Clock::duration time_of_one_import(const testing_support::TempDir& dir) {
  const std::string scratch = (dir.path / "scratch.db").string();
  store_earlier_tasks(scratch);
  Ids ignored;
  const auto started = Clock::now();
  run_to_the_end(scratch, import_line(true, "timing", ignored), 1);
  return Clock::now() - started;
}

TEST(InvokeImportCrash, KilledDuringAnImportTheDatabaseHoldsTheOldDataOrTheWholeImport) {
  ::signal(SIGPIPE, SIG_IGN);  // the writer meets a dead reader after a kill
  testing_support::TempDir dir;
  const std::string db_path = (dir.path / "import.db").string();
  const unsigned seed = testing_support::test_seed();
  SCOPED_TRACE("QUILLMORE_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);

  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(time_of_one_import(dir));
  Ids held = store_earlier_tasks(db_path);
  int round = 0;
  int cut_off = 0;
  for (const bool replace : {true, false}) {
    for (int i = 0; i < ROUNDS_PER_MODE; ++i, ++round) {
      SCOPED_TRACE(std::string(replace ? "replace" : "add") + " round " + std::to_string(round));
      Ids imported;
      const std::string line = import_line(replace, "r" + std::to_string(round), imported);
      Ids whole_import = imported;
      if (!replace) whole_import.insert(held.begin(), held.end());

      testing_support::SpawnedProcess invoke;
      ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, db_path}));
      std::thread writer([&] { invoke.write_all(line); });
      // Anywhere from the driver's start to a little after the import would have answered.
      std::this_thread::sleep_for(
          std::chrono::microseconds(random() % (whole.count() * 3 / 2 + 1)));
      invoke.kill_now();
      invoke.wait();
      writer.join();
      invoke.close_input();

      ASSERT_EQ(testing_support::integrity_check(db_path), "ok");
      const Ids stored = stored_task_ids(db_path);
      ASSERT_TRUE(stored == held || stored == whole_import)
          << stored.size() << " tasks stored; before the import " << held.size()
          << ", with the whole import " << whole_import.size();
      if (stored == held) ++cut_off;
      held = stored;
    }
  }
  // Where the kills landed, for whoever reads the log: all before or all after the commit
  // would prove less.
  std::printf("%d of %d imports were cut off by the kill\n", cut_off, round);
}

}  // namespace
