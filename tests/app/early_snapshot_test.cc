#include "app/early_snapshot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "dispatch/dispatch_command.h"
#include "support/db_state_fixture.h"

namespace app {
namespace {

using nlohmann::json;

struct EarlySnapshotTest : testing_support::DbStateTest {
  void create_task(const std::string& id, const std::string& title) {
    const json args = {{"data", {{"id", id}, {"projectId", "project-inbox"}, {"title", title}}}};
    ASSERT_TRUE(run("create_task", args).ok) << id;
  }
};

TEST_F(EarlySnapshotTest, TheFirstTakeAnswersExactlyAsLoadAllWouldAndOnlyOnce) {
  create_task("t1", "Grüße ✓ \"one\"");
  create_task("t2", "two");
  EarlySnapshot early;
  start_early_snapshot(early, &db_state);
  const auto taken = take_early_snapshot(early, &db_state);
  ASSERT_TRUE(taken.has_value());
  EXPECT_TRUE(taken->ok);
  EXPECT_EQ(taken->body, run("load_all").body);
  EXPECT_EQ(json::parse(taken->body)["tasks"].size(), 2u);
  EXPECT_FALSE(take_early_snapshot(early, &db_state).has_value());
}

// Whatever was written after the read makes it stale: the caller reads again and sees it.
TEST_F(EarlySnapshotTest, AWriteAfterTheReadIsNeverHiddenByIt) {
  const struct {
    const char* name;
    void (*write)(EarlySnapshotTest&);
  } cases[] = {
      {"a new task", [](EarlySnapshotTest& t) { t.create_task("late", "Late"); }},
      {"a changed task",
       [](EarlySnapshotTest& t) {
         EXPECT_TRUE(t.run("update_task", {{"id", "t1"}, {"data", {{"title", "Renamed"}}}}).ok);
       }},
      {"a deleted task",
       [](EarlySnapshotTest& t) {
         EXPECT_TRUE(t.run("delete_task", {{"id", "t1"}}).ok);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)run("delete_task", {{"id", "late"}});
    create_task("t1", "First");
    EarlySnapshot early;
    start_early_snapshot(early, &db_state);
    early.reader.join();  // the read is over before the write
    c.write(*this);
    EXPECT_FALSE(take_early_snapshot(early, &db_state).has_value());
  }
}

TEST_F(EarlySnapshotTest, NothingIsTakenThatWasNotStartedOrNotReadWhole) {
  EarlySnapshot never_started;
  EXPECT_FALSE(take_early_snapshot(never_started, &db_state).has_value());

  // A store whose connection is closed and cannot be opened again answers nothing early.
  db_state.conn = db::Connection();
  EarlySnapshot refused;
  start_early_snapshot(refused, &db_state);
  EXPECT_FALSE(take_early_snapshot(refused, &db_state).has_value());
}

// Trouble opens the connection again, which counts its changed rows from zero: a read before
// and the same number of changes after it on the new connection must not pass as unchanged.
TEST_F(EarlySnapshotTest, AConnectionOpenedAgainSinceTheReadMakesItStale) {
  create_task("t1", "First");
  EarlySnapshot early;
  start_early_snapshot(early, &db_state);
  early.reader.join();
  db_state.path = (dir.path / "quillmore.db").string();
  db_state.conn = db::Connection();  // as trouble leaves it; the next command opens it again
  const long long changed_before = early.changes_before.changes;
  ASSERT_GT(changed_before, 0);
  for (int i = 0; i == 0 || sqlite3_total_changes64(db_state.conn.handle) < changed_before; ++i) {
    create_task("n" + std::to_string(i), "New");
  }
  ASSERT_EQ(sqlite3_total_changes64(db_state.conn.handle), changed_before);
  EXPECT_FALSE(take_early_snapshot(early, &db_state).has_value());
}

}  // namespace
}  // namespace app
