// quillmore-invoke is killed with SIGKILL at random points of a stream of creates and
// updates; the database must stay sound and keep every change that was acknowledged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "db/bootstrap.h"
#include "db/sqlite.h"
#include "support/integrity_check.h"
#include "support/spawned_process.h"
#include "support/temp_dir.h"
#include "support/test_seed.h"

namespace {

using nlohmann::json;

// Each round starts a new driver on the same database file, so later rounds also recheck changes
// acknowledged before earlier kills.
constexpr int ROUNDS = 20;
constexpr int LINES_PER_ROUND = 300;
// Every create carries this many checklist items, and the query after each kill uses the same
// count to find a task stored without its full checklist.
constexpr int CHECKLIST_ITEMS = 3;

// One input line and the task it targets; revision tells a create from an update when its answer
// is counted as acknowledged.
struct Change {
  std::string line;
  std::string task_id;
  int revision = -1;  // -1 for a create
};

TEST(InvokeCrash, KilledMidStreamTheDatabaseKeepsEveryAcknowledgedChange) {
  ::signal(SIGPIPE, SIG_IGN);  // the writer meets a dead reader after each kill
  testing_support::TempDir dir;
  const std::string db_path = (dir.path / "crash.db").string();
  const unsigned seed = testing_support::test_seed();
  SCOPED_TRACE("QUILLMORE_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);

  std::set<std::string> acknowledged_creates;
  // Only the highest acknowledged revision per task is kept, because revision numbers only grow.
  std::map<std::string, int> acknowledged_revision;  // task id -> last acknowledged
  int next_task = 0;
  // Shared by all tasks and rounds, so a later update always carries a larger number, which the
  // notes comparison relies on.
  int next_revision = 0;

  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Updates go only to tasks known to exist when their line runs.
    std::vector<std::string> known(acknowledged_creates.begin(), acknowledged_creates.end());
    std::vector<Change> changes;
    for (int i = 0; i < LINES_PER_ROUND; ++i) {
      // About one line in three is a create. An empty known list forces a create, so the first
      // line of the first round always has a task to work on.
      if (known.empty() || random() % 3 == 0) {
        const std::string id = "task-" + std::to_string(next_task++);
        json checklist = json::array();
        for (int c = 0; c < CHECKLIST_ITEMS; ++c) {
          checklist.push_back({{"id", id + "-c" + std::to_string(c)}, {"text", "step"}});
        }
        const json line = {{"cmd", "create_task"},
                           {"args",
                            {{"data",
                              {{"id", id},
                               {"projectId", "project-inbox"},
                               {"title", "Task " + id},
                               {"notes", "rev--1"},
                               {"checklist", checklist}}}}}};
        changes.push_back({line.dump() + "\n", id, -1});
        known.push_back(id);
      } else {
        const std::string& id = known[random() % known.size()];
        const int revision = next_revision++;
        const json line = {
            {"cmd", "update_task"},
            {"args", {{"id", id}, {"data", {{"notes", "rev-" + std::to_string(revision)}}}}}};
        changes.push_back({line.dump() + "\n", id, revision});
      }
    }

    testing_support::SpawnedProcess invoke;
    ASSERT_TRUE(invoke.start({QUILLMORE_INVOKE_PATH, db_path}));
    // Lines are written on their own thread so a full pipe cannot block the driver while the test
    // is still reading answers.
    std::thread writer([&] {
      for (const Change& change : changes) {
        if (!invoke.write_all(change.line)) break;
      }
    });

    // The result lies between 1 and LINES_PER_ROUND - 1, which is 299, so at least one line is
    // always still unanswered when the kill comes.
    const int answers_before_kill = 1 + static_cast<int>(random() % (LINES_PER_ROUND - 1));
    for (int i = 0; i < answers_before_kill; ++i) {
      const auto answer = invoke.read_line();
      ASSERT_TRUE(answer.has_value()) << "the driver stopped early";
      const json reply = json::parse(*answer);
      ASSERT_TRUE(reply.contains("ok") && reply["ok"].is_object()) << *answer;
      // Answer i is taken as the answer to changes[i], so answers must come back in input order.
      const Change& change = changes[static_cast<std::size_t>(i)];
      if (change.revision < 0) {
        acknowledged_creates.insert(change.task_id);
      } else {
        acknowledged_revision[change.task_id] = change.revision;
      }
    }
    ::usleep(static_cast<useconds_t>(random() % 2000));  // land anywhere inside a command
    invoke.kill_now();
    // The expected status is 128 plus the signal number, which is 137 for SIGKILL.
    EXPECT_EQ(invoke.wait(), 128 + SIGKILL);
    writer.join();  // the dead reader fails its next write
    invoke.close_input();

    // The check runs on the file exactly as the kill left it, before anything reopens it.
    ASSERT_EQ(testing_support::integrity_check(db_path), "ok");
    auto reopened = db::init_database_file(db_path, db::report_nothing);
    ASSERT_TRUE(reopened.has_value()) << reopened.error();

    // Every create acknowledged in any round so far is checked again, not only this round's.
    for (const std::string& id : acknowledged_creates) {
      ASSERT_EQ(db::query_integer(*reopened, "SELECT COUNT(*) FROM tasks WHERE id = ?1", {id}), 1)
          << id << " was acknowledged but is gone";
    }
    // A task and its checklist are written together or not at all.
    EXPECT_EQ(db::query_integer(*reopened,
                                "SELECT COUNT(*) FROM tasks t WHERE (SELECT COUNT(*) FROM "
                                "checklist_items c WHERE c.task_id = t.id) != ?1",
                                {std::int64_t{CHECKLIST_ITEMS}}),
              0);
    // Revision r writes notes "rev-r". If revision 41 was acknowledged, rev-41 or rev-57 passes,
    // but rev-12 fails. So does the create's "rev--1", which parses as -1.
    for (const auto& [id, revision] : acknowledged_revision) {
      auto stmt = db::prepare(*reopened, "SELECT notes FROM tasks WHERE id = ?1");
      ASSERT_TRUE(stmt && db::bind_all(*stmt, {id}));
      ASSERT_EQ(db::step(*stmt).value_or(db::Step::done), db::Step::row);
      const std::string notes = db::column_text(*stmt, 0).value_or("");
      ASSERT_TRUE(notes.starts_with("rev-")) << notes;
      // Later, unacknowledged revisions may have landed too; earlier ones may not win.
      EXPECT_GE(std::stoi(notes.substr(4)), revision) << id;
    }
  }
  // Confirms that both kinds of change were really acknowledged, and therefore really checked.
  EXPECT_GT(acknowledged_creates.size(), 0u);
  EXPECT_GT(acknowledged_revision.size(), 0u);
}

}  // namespace
