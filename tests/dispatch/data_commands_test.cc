// The data commands as the page sends them: one store call each under the database lock,
// its value or error text unchanged.
#include <gtest/gtest.h>

#include <stdexcept>

#include "dispatch/dispatch_command.h"
#include "dispatch/locked_call.h"
#include "models/updates.h"
#include "support/db_state_fixture.h"

namespace {

using nlohmann::json;

struct DataCommandsTest : testing_support::DbStateTest {
  // The JSON text of a reply expected to succeed.
  std::string ok(std::string_view name, const json& args) {
    const dispatch::Reply reply = run(name, args);
    EXPECT_TRUE(reply.ok) << name << " " << args.dump() << ": " << reply.body;
    return reply.body;
  }
  void add_block(const std::string& id, const std::string& task_id) {
    ok("create_timeblock", {{"id", id},
                            {"title", "B"},
                            {"startSlot", 1},
                            {"endSlot", 2},
                            {"color", "#000000"},
                            {"taskId", task_id}});
  }
  void add_task(const std::string& id, const std::string& project_id) {
    const dispatch::Reply task =
        run("create_task", {{"data", {{"id", id}, {"projectId", project_id}, {"title", id}}}});
    ASSERT_TRUE(task.ok && task.body != "null") << task.body;
  }
};

TEST_F(DataCommandsTest, DeletesAnswerWhetherARowWent) {
  EXPECT_EQ(ok("delete_area", {{"id", "no-such-area"}}), "false");
  EXPECT_EQ(ok("delete_tag", {{"id", "no-such-tag"}}), "false");
  EXPECT_EQ(ok("delete_timeblock", {{"id", "no-such-block"}}), "false");
  EXPECT_EQ(ok("delete_heading", {{"id", "no-such-heading"}}), "false");
  EXPECT_EQ(ok("delete_task", {{"id", "no-such-task"}}), "false");

  ok("create_area", {{"id", "a1"}, {"title", "A"}, {"color", "teal"}});
  EXPECT_EQ(ok("delete_area", {{"id", "a1"}}), "true");
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas WHERE id = 'a1'"), 0);
}

TEST_F(DataCommandsTest, AChecklistItemIsDeletedOnlyThroughItsOwnTask) {
  add_task("t1", "project-inbox");
  add_task("t2", "project-inbox");
  ok("create_checklist_item", {{"taskId", "t1"}, {"data", {{"id", "c1"}, {"text", "x"}}}});

  EXPECT_EQ(ok("delete_checklist_item", {{"taskId", "t2"}, {"itemId", "c1"}}), "false");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items WHERE id = 'c1'"), 1);
  EXPECT_EQ(ok("delete_checklist_item", {{"taskId", "t1"}, {"itemId", "c1"}}), "true");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items WHERE id = 'c1'"), 0);
}

TEST_F(DataCommandsTest, DeletingAProjectTakesItsTasksButLeavesTheirTimeBlocks) {
  ok("create_project", {{"id", "p1"}, {"areaId", "area-inbox"}, {"title", "P"}, {"color", "teal"}});
  add_task("t1", "p1");
  add_block("b1", "t1");

  EXPECT_EQ(ok("delete_project", {{"id", "p1"}}), "true");
  EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE id = 't1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM timeblocks WHERE id = 'b1' AND task_id = 't1'"), 1);
}

TEST_F(DataCommandsTest, DeletingATaskTakesItsTimeBlocks) {
  add_task("t1", "project-inbox");
  add_block("b1", "t1");
  EXPECT_EQ(ok("delete_task", {{"id", "t1"}}), "true");
  EXPECT_EQ(count("SELECT COUNT(*) FROM timeblocks"), 0);
}

TEST_F(DataCommandsTest, UpdatesOfMissingRowsAnswerNothing) {
  EXPECT_EQ(ok("update_tag", {{"id", "no-such-tag"}, {"data", {{"label", "x"}}}}), "null");
  EXPECT_EQ(ok("update_task", {{"id", "no-such-task"}, {"data", {{"title", "x"}}}}), "null");
}

TEST_F(DataCommandsTest, AbsentFlagsAreStoredAsFalse) {
  const json area =
      json::parse(ok("create_area", {{"id", "a1"}, {"title", "A"}, {"color", "teal"}}));
  EXPECT_EQ(area["collapsed"], false);
  EXPECT_EQ(count("SELECT collapsed FROM areas WHERE id = 'a1'"), 0);
  const json project = json::parse(
      ok("create_project", {{"id", "p1"}, {"areaId", "a1"}, {"title", "P"}, {"color", "teal"}}));
  EXPECT_EQ(project["archived"], false);
  EXPECT_EQ(count("SELECT archived FROM projects WHERE id = 'p1'"), 0);
}

TEST_F(DataCommandsTest, StoreErrorsComeBackUnchanged) {
  add_task("t1", "project-inbox");
  const json bad_status = {{"status", "bogus"}};
  const dispatch::Reply through_command = run("update_task", {{"id", "t1"}, {"data", bad_status}});
  auto straight = models::update_task(db_state.conn, "t1", bad_status);
  ASSERT_FALSE(through_command.ok);
  ASSERT_FALSE(straight);
  EXPECT_EQ(through_command.body, straight.error());
}

TEST_F(DataCommandsTest, AFaultInsideTheLockPoisonsItForEveryLaterDataCommand) {
  auto faulted = dispatch::with_locked_connection(
      db_state, [](db::Connection&) -> models::Result<int> { throw std::runtime_error("boom"); });
  ASSERT_FALSE(faulted);
  EXPECT_NE(faulted.error().find("boom"), std::string::npos);
  EXPECT_TRUE(db_state.poisoned);
  // The lock itself was released on the way out.
  ASSERT_TRUE(db_state.mutex.try_lock());
  db_state.mutex.unlock();

  const std::string poisoned = "poisoned lock: another task failed inside";
  const std::pair<const char*, json> refused[] = {
      {"load_all", json::object()},
      {"create_area",
       {{"id", "a9"},
        {"title", "A"},
        {"color", "teal"},
        {"collapsed", true},
        {"sortOrder", 1},
        {"description", "d"}}},
      {"delete_area", {{"id", "area-inbox"}}},
      {"replace_tags", {{"tags", json::array()}}},
  };
  for (const auto& [name, args] : refused) {
    const dispatch::Reply reply = run(name, args);
    EXPECT_FALSE(reply.ok) << name;
    EXPECT_EQ(reply.body, poisoned) << name;
  }
  // Nothing was read or written: the refused calls never reached the connection.
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas"), 1);

  // The system-information commands take no lock and still answer.
  EXPECT_TRUE(run("get_system_locale", json::object()).ok);
}

TEST_F(DataCommandsTest, AnErrorResultDoesNotPoisonTheLock) {
  auto failed = dispatch::with_locked_connection(
      db_state, [](db::Connection&) -> models::Result<int> { return std::unexpected("no"); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "no");
  EXPECT_FALSE(db_state.poisoned);
  EXPECT_TRUE(run("load_all", json::object()).ok);
}

}  // namespace
