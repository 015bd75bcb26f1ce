/*
 * Calls the data command functions directly against the seeded test database, without dispatch,
 * and checks their results. Deletes answer whether a row went, updates of missing rows answer an
 * empty value, absent flags are stored as false, and store errors pass through unchanged.
 * with_locked_connection turns a throw into an error and poisons db_state, so every later locked
 * command in the same fixture is refused while unlocked commands still answer.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "commands/data_commands.h"
#include "commands/locked_call.h"
#include "dispatch/dispatch_command.h"
#include "models/creates.h"
#include "models/updates.h"
#include "support/db_state_fixture.h"

namespace {

using models::Json;

struct CommandFunctionsTest : testing_support::DbStateTest {
  void add_task(const std::string& id, const std::string& project_id) {
    auto task =
        commands::create_task(db_state, {{"id", id}, {"projectId", project_id}, {"title", id}});
    // The outer result fails with a message; an engaged result holding an empty value means the
    // parent project was not found, hence the two texts.
    ASSERT_TRUE(task && *task) << (task ? "parent missing" : task.error());
  }
};

TEST_F(CommandFunctionsTest, DeletesAnswerWhetherARowWent) {
  // None of these ids names a row, so each command answers false rather than an error.
  EXPECT_EQ(commands::delete_area(db_state, "no-such-area"), false);
  EXPECT_EQ(commands::delete_tag(db_state, "no-such-tag"), false);
  EXPECT_EQ(commands::delete_timeblock(db_state, "no-such-block"), false);
  EXPECT_EQ(commands::delete_heading(db_state, "no-such-heading"), false);
  EXPECT_EQ(commands::delete_task(db_state, "no-such-task"), false);

  auto area =
      commands::create_area(db_state, "a1", "A", "teal", std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(area) << area.error();
  EXPECT_EQ(commands::delete_area(db_state, "a1"), true);
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas WHERE id = 'a1'"), 0);
}

TEST_F(CommandFunctionsTest, AChecklistItemIsDeletedOnlyThroughItsOwnTask) {
  add_task("t1", "project-inbox");
  add_task("t2", "project-inbox");
  auto item = commands::create_checklist_item(db_state, "t1", {{"id", "c1"}, {"text", "x"}});
  ASSERT_TRUE(item && *item);

  // t2 does not own c1, so the delete answers false and the row stays; only the owning task's id
  // removes it.
  EXPECT_EQ(commands::delete_checklist_item(db_state, "t2", "c1"), false);
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items WHERE id = 'c1'"), 1);
  EXPECT_EQ(commands::delete_checklist_item(db_state, "t1", "c1"), true);
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items WHERE id = 'c1'"), 0);
}

TEST_F(CommandFunctionsTest, DeletingAProjectTakesItsTasksButLeavesTheirTimeBlocks) {
  auto project = commands::create_project(db_state, "p1", "area-inbox", "P", "teal", std::nullopt,
                                          std::nullopt, std::nullopt);
  ASSERT_TRUE(project && *project);
  add_task("t1", "p1");
  auto block = commands::create_timeblock(db_state, "b1", "B", 1, 2, "#000000", "t1", std::nullopt);
  ASSERT_TRUE(block) << block.error();

  // The block keeps task_id t1 after its task is gone: deleting through the project does not reach
  // timeblocks, unlike deleting the task directly below.
  EXPECT_EQ(commands::delete_project(db_state, "p1"), true);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tasks WHERE id = 't1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM timeblocks WHERE id = 'b1' AND task_id = 't1'"), 1);
}

TEST_F(CommandFunctionsTest, DeletingATaskTakesItsTimeBlocks) {
  add_task("t1", "project-inbox");
  ASSERT_TRUE(commands::create_timeblock(db_state, "b1", "B", 1, 2, "#000000", "t1", std::nullopt));
  EXPECT_EQ(commands::delete_task(db_state, "t1"), true);
  EXPECT_EQ(count("SELECT COUNT(*) FROM timeblocks"), 0);
}

// A missing row is not an error: the outer result succeeds and the inner optional is empty.
TEST_F(CommandFunctionsTest, UpdatesOfMissingRowsAnswerNothing) {
  auto tag = commands::update_tag(db_state, "no-such-tag", {{"label", "x"}});
  ASSERT_TRUE(tag) << tag.error();
  EXPECT_FALSE(tag->has_value());
  auto task = commands::update_task(db_state, "no-such-task", {{"title", "x"}});
  ASSERT_TRUE(task) << task.error();
  EXPECT_FALSE(task->has_value());
}

TEST_F(CommandFunctionsTest, AbsentFlagsAreStoredAsFalse) {
  auto area =
      commands::create_area(db_state, "a1", "A", "teal", std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->collapsed);
  EXPECT_EQ(count("SELECT collapsed FROM areas WHERE id = 'a1'"), 0);
  auto project = commands::create_project(db_state, "p1", "a1", "P", "teal", std::nullopt,
                                          std::nullopt, std::nullopt);
  ASSERT_TRUE(project && *project);
  EXPECT_FALSE((*project)->archived);
  EXPECT_EQ(count("SELECT archived FROM projects WHERE id = 'p1'"), 0);
}

// The same invalid status gives the same error text through the command and through the model, so
// the command layer adds no wording of its own.
TEST_F(CommandFunctionsTest, StoreErrorsComeBackUnchanged) {
  add_task("t1", "project-inbox");
  const Json bad_status = {{"status", "bogus"}};
  auto through_command = commands::update_task(db_state, "t1", bad_status);
  auto straight = models::update_task(db_state.conn, "t1", bad_status);
  ASSERT_FALSE(through_command);
  ASSERT_FALSE(straight);
  EXPECT_EQ(through_command.error(), straight.error());
}

TEST_F(CommandFunctionsTest, AFaultInsideTheLockPoisonsItForEveryLaterDataCommand) {
  // The throw is caught inside the helper, which returns its message as the error, sets poisoned
  // and still releases the mutex.
  auto faulted = commands::with_locked_connection(
      db_state, [](db::Connection&) -> models::Result<int> { throw std::runtime_error("boom"); });
  ASSERT_FALSE(faulted);
  EXPECT_NE(faulted.error().find("boom"), std::string::npos);
  EXPECT_TRUE(db_state.poisoned);
  // The lock itself was released on the way out.
  ASSERT_TRUE(db_state.mutex.try_lock());
  db_state.mutex.unlock();

  // Reads, creates, deletes and replaces all get this exact text once poisoned.
  const std::string poisoned = "poisoned lock: another task failed inside";
  EXPECT_EQ(commands::load_all(db_state).error(), poisoned);
  EXPECT_EQ(commands::create_area(db_state, "a9", "A", "teal", true, 1, "d").error(), poisoned);
  EXPECT_EQ(commands::delete_area(db_state, "area-inbox").error(), poisoned);
  EXPECT_EQ(commands::replace_tags(db_state, {}).error(), poisoned);
  // Nothing was read or written: the refused calls never reached the connection.
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas"), 1);

  // The system-information commands take no lock and still answer.
  auto locale = dispatch::dispatch_command("get_system_locale", Json::object(), &db_state);
  ASSERT_TRUE(locale.has_value());
  EXPECT_TRUE(locale->ok);
  auto load = dispatch::dispatch_command("load_all", Json::object(), &db_state);
  ASSERT_TRUE(load.has_value());
  EXPECT_FALSE(load->ok);
  EXPECT_EQ(load->body, poisoned);
}

// Only a throw poisons: a returned error comes back as it is, and the next command runs normally.
TEST_F(CommandFunctionsTest, AnErrorResultDoesNotPoisonTheLock) {
  auto failed = commands::with_locked_connection(
      db_state, [](db::Connection&) -> models::Result<int> { return std::unexpected("no"); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "no");
  EXPECT_FALSE(db_state.poisoned);
  EXPECT_TRUE(commands::load_all(db_state));
}

}  // namespace
