// The data commands as the page sends them: one store call each under the database lock,
// its value or error text unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "dispatch/dispatch_command.h"
#include "dispatch/locked_call.h"
#include "models/updates.h"
#include "support/db_state_fixture.h"

namespace {

using nlohmann::json;

// Runs commands by name through the fixture's run on db_state, with helpers that build rows by
// command.
struct DataCommandsTest : testing_support::DbStateTest {
  // The JSON text of a reply expected to succeed.
  std::string ok(std::string_view name, const json& args) {
    const dispatch::Reply reply = run(name, args);
    EXPECT_TRUE(reply.ok) << name << " " << args.dump() << ": " << reply.body;
    return reply.body;
  }
  void add_block(const std::string& id, const std::string& task_id) {
    // Creates a time block with fixed slots and colour, linked to task_id.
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
    // A successful reply can still be null when nothing was stored, so the body is checked too.
    ASSERT_TRUE(task.ok && task.body != "null") << task.body;
  }
};

TEST_F(DataCommandsTest, DeletesAnswerWhetherARowWent) {
  // Deleting an id that matches nothing is not an error, and each delete command answers false.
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

  // The item id alone is not enough. With the wrong taskId nothing is deleted and the answer is
  // false.
  EXPECT_EQ(ok("delete_checklist_item", {{"taskId", "t2"}, {"itemId", "c1"}}), "false");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items WHERE id = 'c1'"), 1);
  EXPECT_EQ(ok("delete_checklist_item", {{"taskId", "t1"}, {"itemId", "c1"}}), "true");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items WHERE id = 'c1'"), 0);
}

TEST_F(DataCommandsTest, DeletingAProjectTakesItsTasksButLeavesTheirTimeBlocks) {
  ok("create_project", {{"id", "p1"}, {"areaId", "area-inbox"}, {"title", "P"}, {"color", "teal"}});
  add_task("t1", "p1");
  add_block("b1", "t1");

  // The project's task goes with it, but its block stays with a task_id that now names no task,
  // unlike delete_task below.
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
  // A missing row gives a successful reply whose body is null.
  EXPECT_EQ(ok("update_tag", {{"id", "no-such-tag"}, {"data", {{"label", "x"}}}}), "null");
  EXPECT_EQ(ok("update_task", {{"id", "no-such-task"}, {"data", {{"title", "x"}}}}), "null");
}

TEST_F(DataCommandsTest, AbsentFlagsAreStoredAsFalse) {
  const json area =
      json::parse(ok("create_area", {{"id", "a1"}, {"title", "A"}, {"color", "teal"}}));
  // The reply and the stored column agree: collapsed comes back false and is stored as 0.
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
  // The same update is made straight against the store on the fixture's connection, to get the
  // reference error text.
  auto straight = models::update_task(db_state.conn, "t1", bad_status);
  ASSERT_FALSE(through_command.ok);
  ASSERT_FALSE(straight);
  EXPECT_EQ(through_command.body, straight.error());
}

// A fault inside a command (running out of memory half-way through a snapshot of a large
// store, say) is answered as an error; what the command had begun is undone and every later
// command is served as if it had not happened.
TEST_F(DataCommandsTest, AFaultInsideACommandRollsBackAndTheStoreKeepsServing) {
  // Each case throws a different kind of fault from inside the locked call and gives the error
  // text expected back.
  const struct {
    const char* name;
    void (*fault)();
    const char* answer;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "out of memory"},
      {"another fault", [] { throw std::runtime_error("boom"); },
       "store call failed unexpectedly: boom"},
      {"a thrown value", [] { throw 7; }, "store call failed unexpectedly"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The snapshot taken before the fault is the state every later load_all must match.
    const std::string before = ok("load_all", json::object());
    auto faulted = dispatch::with_locked_connection(
        db_state, [&](db::Connection& conn) -> models::Result<int> {
          // Half a command: a transaction open, a row written, a statement mid-way.
          EXPECT_TRUE(db::execute_batch(conn, "BEGIN IMMEDIATE"));
          EXPECT_TRUE(db::execute(conn, "INSERT INTO areas (id, title) VALUES ('half', 'H')"));
          auto reading = db::prepare(conn, "SELECT id FROM areas");
          // Stepping once leaves a statement in the middle of its rows, so the fault meets an
          // active statement as well as an open transaction.
          EXPECT_TRUE(reading && db::step(*reading));
          c.fault();
          return 0;
        });
    ASSERT_FALSE(faulted);
    // bad_alloc maps to "out of memory". Other exceptions add their what() text after a fixed
    // prefix, and a thrown non-exception value gets the prefix alone.
    EXPECT_EQ(faulted.error(), c.answer);
    // A successful try_lock shows no lock was left held. It is unlocked at once so later commands
    // can take it.
    ASSERT_TRUE(db_state.mutex.try_lock());  // released on the way out
    db_state.mutex.unlock();

    EXPECT_EQ(ok("load_all", json::object()), before);  // the half-written row is gone
    // A write, a delete and replace_tags all succeed after the fault, so the connection is usable
    // again.
    ok("create_area", {{"id", "a9"}, {"title", "A"}, {"color", "teal"}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM areas WHERE id = 'a9'"), 1);
    EXPECT_EQ(ok("delete_area", {{"id", "a9"}}), "true");
    EXPECT_TRUE(run("replace_tags", {{"tags", json::array()}}).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM areas WHERE id = 'half'"), 0);
  }
  // Each of the three thrown faults is counted once.
  EXPECT_EQ(db_state.faults, 3u);
}

TEST_F(DataCommandsTest, AnErrorResultIsAnsweredAsItIsAndKeepsTheConnection) {
  auto failed = dispatch::with_locked_connection(
      db_state, [](db::Connection&) -> models::Result<int> { return std::unexpected("no"); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "no");
  EXPECT_EQ(db_state.faults, 0u);
  EXPECT_EQ(db_state.reopened, 0u);
  EXPECT_TRUE(run("load_all", json::object()).ok);
}

// A connection that trouble left closed (the file could not be opened again) is tried again
// by the next command; until it opens, each data command says why.
TEST_F(DataCommandsTest, AConnectionTroubleClosedIsOpenedAgainByTheNextCommand) {
  const std::string before = ok("load_all", json::object());
  const std::filesystem::path file = dir.path / "quillmore.db";
  const std::filesystem::path aside = dir.path / "aside.db";
  db_state.path = file.string();
  // A default Connection leaves the state closed, and path names the file the reopen must use.
  db_state.conn = db::Connection();
  // With the file moved aside, the reopen attempted by the next command fails.
  std::filesystem::rename(file, aside);
  const dispatch::Reply refused = run("load_all", json::object());
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.body.starts_with("the database could not be opened again: ")) << refused.body;
  // The failed reopen must not leave a new empty database at the path.
  EXPECT_FALSE(std::filesystem::exists(file));  // not made anew, empty
  // Commands that need no store still answer while it is closed.
  EXPECT_TRUE(run("get_system_locale", json::object()).ok);
  std::filesystem::rename(aside, file);
  EXPECT_EQ(ok("load_all", json::object()), before);
  // Exactly one reopen happened: the one after the file came back.
  EXPECT_EQ(db_state.reopened, 1u);
}

}  // namespace
