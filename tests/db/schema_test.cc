/*
 * Checks the store's schema through StoreTest's connection and its exec, count and text helpers.
 * It reads sqlite_master for the exact tables, indexes and triggers, and tests the CHECK on task
 * status and its agreement with models::TASK_STATUSES. It also covers the updated_at triggers,
 * column defaults and what deletes leave behind. Inserts name rows such as 'project-inbox' that
 * the tests take as already present in the fixture's store.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "models/records.h"
#include "support/store_fixture.h"

namespace {

using testing_support::StoreTest;

// Collects the names of one sqlite_master object type. The LIKE filter leaves out the indexes
// SQLite makes itself for PRIMARY KEY and UNIQUE constraints, so only declared indexes are
// compared. A failed step ends the loop as if done, so an error gives a shorter set, which the
// caller's equality check then catches.
std::set<std::string> names(db::Connection& conn, const std::string& type) {
  std::set<std::string> found;
  auto stmt = db::prepare(conn,
                          "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE "
                          "'sqlite_autoindex_%'");
  EXPECT_TRUE(stmt.has_value());
  EXPECT_TRUE(db::bind_all(*stmt, {type}).has_value());
  while (db::step(*stmt).value_or(db::Step::done) == db::Step::row) {
    found.insert(db::column_text(*stmt, 0).value());
  }
  return found;
}

using Schema = StoreTest;

// sqlite_sequence shows up because some table uses AUTOINCREMENT. Of the tables, only
// checklist_items and migrations have no updated_at trigger in the expected set.
TEST_F(Schema, HasExactlyTheTablesIndexesAndTriggers) {
  EXPECT_EQ(
      names(conn, "table"),
      (std::set<std::string>{"areas", "projects", "headings", "tasks", "checklist_items",
                             "tag_definitions", "timeblocks", "migrations", "sqlite_sequence"}));
  EXPECT_EQ(names(conn, "index"),
            (std::set<std::string>{
                "idx_projects_area_id", "idx_headings_project_id", "idx_tasks_project_id",
                "idx_tasks_heading_id", "idx_tasks_status", "idx_checklist_items_task_id",
                "idx_tag_definitions_label", "idx_timeblocks_task_id", "idx_tasks_when",
                "idx_tasks_deadline", "idx_tasks_start", "idx_tasks_end"}));
  EXPECT_EQ(names(conn, "trigger"),
            (std::set<std::string>{"areas_updated_at", "projects_updated_at", "headings_updated_at",
                                   "tasks_updated_at", "tag_definitions_updated_at",
                                   "timeblocks_updated_at"}));
}

TEST_F(Schema, TaskStatusCheckAllowsExactlyFiveValues) {
  // Each valid status is bound once as ?1 and serves as both id and status, so the five inserts
  // get distinct ids.
  for (const char* status : {"open", "in_progress", "paused", "completed", "cancelled"}) {
    auto done = db::execute(conn,
                            "INSERT INTO tasks (id, project_id, title, status) VALUES (?1, "
                            "'project-inbox', 'T', ?1)",
                            {std::string(status)});
    EXPECT_TRUE(done.has_value()) << status;
  }
  // Matching is case sensitive and the empty string is refused. The 'bad-' prefix keeps ids
  // unique, so only the CHECK can be what fails.
  for (const char* status : {"done", "Open", ""}) {
    auto done = db::execute(conn,
                            "INSERT INTO tasks (id, project_id, title, status) VALUES (?1, "
                            "'project-inbox', 'T', ?2)",
                            {std::string("bad-") + status, std::string(status)});
    ASSERT_FALSE(done.has_value()) << status;
    EXPECT_NE(done.error().find("CHECK constraint failed"), std::string::npos) << done.error();
  }
}

// The update rule reads the store's list of statuses; the table's CHECK must name the same ones,
// or a status one accepts the other refuses.
TEST_F(Schema, TheStatusCheckNamesTheStoresStatusList) {
  auto stmt =
      db::prepare(conn, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'tasks'");
  ASSERT_TRUE(stmt.has_value());
  ASSERT_EQ(db::step(*stmt).value_or(db::Step::done), db::Step::row);
  const std::string sql = db::column_text(*stmt, 0).value();
  // The CREATE TABLE text stored by SQLite is cut between this opening and the next ')'. The
  // quoted names in it are taken in declaration order, so the order must match TASK_STATUSES as
  // well as the members.
  const std::string opening = "CHECK (status IN (";
  const auto from = sql.find(opening);
  ASSERT_NE(from, std::string::npos) << sql;
  const auto to = sql.find(')', from + opening.size());
  std::vector<std::string> checked;
  std::string list = sql.substr(from + opening.size(), to - from - opening.size());
  // `at` points at an opening quote and `end` at its closing one. The next search starts one past
  // `end`, so for "'open', 'paused'" the loop yields open and then paused, skipping the comma and
  // space.
  for (std::size_t at = list.find('\''); at != std::string::npos; at = list.find('\'', at)) {
    const auto end = list.find('\'', at + 1);
    checked.push_back(list.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  EXPECT_EQ(checked,
            std::vector<std::string>(models::TASK_STATUSES.begin(), models::TASK_STATUSES.end()));
}

// Rows are written with an old fixed timestamp, and then one unrelated column of each table is
// updated. Every row must afterwards carry a fresh updated_at, while created_at keeps its old
// value.
TEST_F(Schema, TriggersRefreshUpdatedAtOnly) {
  exec(
      "INSERT INTO tag_definitions (id, label, created_at, updated_at) VALUES ('g', 'x', "
      "'2000-01-01 00:00:00', '2000-01-01 00:00:00');"
      "INSERT INTO tasks (id, project_id, title, created_at, updated_at) VALUES ('t', "
      "'project-inbox', 'T', '2000-01-01 00:00:00', '2000-01-01 00:00:00');"
      "INSERT INTO timeblocks (id, start_slot, end_slot, color, created_at, updated_at) VALUES "
      "('b', 1, 2, '#000000', '2000-01-01 00:00:00', '2000-01-01 00:00:00');"
      "UPDATE areas SET collapsed = 1;"
      "UPDATE projects SET archived = 1;"
      "UPDATE tag_definitions SET color = '#111111';"
      "UPDATE tasks SET notes = 'n';"
      "UPDATE timeblocks SET title = 'x';");
  for (const char* table : {"areas", "projects", "tag_definitions", "tasks", "timeblocks"}) {
    // The string comparison rules out the old timestamp, and the strftime difference of under 60
    // seconds shows the new value is the current time. The totals include the fixture's areas and
    // projects, which the blanket UPDATEs also touch.
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM ") + table +
                    " WHERE updated_at > '2001' AND abs(strftime('%s', updated_at) - "
                    "strftime('%s', 'now')) < 60"),
              count(std::string("SELECT COUNT(*) FROM ") + table))
        << table;
  }
  EXPECT_EQ(text("SELECT created_at FROM tasks WHERE id = 't'"), "2000-01-01 00:00:00");
}

TEST_F(Schema, ColumnDefaults) {
  exec(
      "INSERT INTO areas (id, title) VALUES ('a', 'A');"
      "INSERT INTO projects (id, area_id, title) VALUES ('p', 'a', 'P');"
      "INSERT INTO tasks (id, project_id, title) VALUES ('t', 'p', 'T');"
      "INSERT INTO tag_definitions (id, label) VALUES ('g', 'new');"
      "INSERT INTO timeblocks (id, start_slot, end_slot, color) VALUES ('b', 1, 2, '#000000');");
  // Only required columns are given, so every value checked here comes from a column DEFAULT.
  EXPECT_EQ(text("SELECT color FROM areas WHERE id = 'a'"), "slate");
  EXPECT_EQ(text("SELECT color FROM projects WHERE id = 'p'"), "slate");
  // One concatenation checks two defaults at once: status 'open' and tags as the text '[]'.
  EXPECT_EQ(text("SELECT status || ' ' || tags FROM tasks"), "open []");
  EXPECT_EQ(text("SELECT color FROM tag_definitions WHERE id = 'g'"), "#9c9c9c");
  EXPECT_EQ(text("SELECT title FROM timeblocks"), "Block");
}

TEST_F(Schema, DeletingAHeadingKeepsItsTasksAndTaskDeletionKeepsBlocks) {
  exec(
      "INSERT INTO headings (id, project_id, title) VALUES ('h', 'project-inbox', 'H');"
      "INSERT INTO tasks (id, project_id, heading_id, title) VALUES ('t', 'project-inbox', 'h', "
      "'T');"
      "INSERT INTO timeblocks (id, start_slot, end_slot, color, task_id) VALUES ('b', 1, 2, "
      "'#000000', 't');"
      "DELETE FROM headings;");
  // The expected '<null>' shows that deleting the heading cleared heading_id and kept the task
  // row.
  EXPECT_EQ(text("SELECT heading_id FROM tasks WHERE id = 't'"), "<null>");
  exec("DELETE FROM tasks");
  // Deleting a task in plain SQL leaves its block holding the old task_id. DataCommandsTest shows
  // delete_task removing blocks, so that removal is the store's work, not the schema's.
  EXPECT_EQ(text("SELECT task_id FROM timeblocks"), "t");
}

}  // namespace
