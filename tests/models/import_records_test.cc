/*
 * Tests import_records, which takes areas, projects and tasks as JSON entries plus a flag that
 * chooses replacing or adding. SetUp seeds existing data, and dump turns every table into one
 * string, so a failed import can be checked to leave the database exactly as it was. Replacing
 * drops the old areas, projects and tasks along with their checklist items and task blocks, while
 * free blocks and tag definitions stay. Adding keeps everything and lets new records refer to old
 * ones. Every failure undoes the whole import and leaves no transaction open.
 */
#include "models/import_records.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "support/store_fixture.h"

namespace {

using namespace models;

// Parses the text of a JSON array into the vector of entries that import_records takes.
std::vector<Json> list(const char* text) {
  const Json parsed = Json::parse(text);
  return {parsed.begin(), parsed.end()};
}

// The user's data before an import: an area with a project, two tasks with a checklist,
// one block of a task and one free block, and a tag.
struct ImportRecords : testing_support::StoreTest {
  void SetUp() override {
    StoreTest::SetUp();
    exec(
        "INSERT INTO areas (id, title, color, sort_order) VALUES ('a-old', 'Home', 'teal', 1);"
        "INSERT INTO projects (id, area_id, title, color, sort_order) VALUES "
        "('p-old', 'a-old', 'Garden', 'teal', 1);"
        "INSERT INTO tasks (id, project_id, title, tags, sort_order) VALUES "
        "('t-old', 'p-old', 'Dig', '[\"outdoor\"]', 0), ('t-inbox', 'project-inbox', 'Call', '[]', "
        "0);"
        "INSERT INTO checklist_items (id, task_id, text) VALUES ('c-old', 't-old', 'spade');"
        "INSERT INTO timeblocks (id, start_slot, end_slot, color, task_id) VALUES "
        "('b-task', 1, 2, '#000000', 't-old'), ('b-free', 3, 4, '#000000', NULL);"
        "INSERT INTO tag_definitions (id, label, color, sort_order) VALUES "
        "('g', 'outdoor', '#00ff00', 0);");
  }

  // Every row of every table, each value quoted, in a fixed order: equal dumps mean equal data.
  std::string dump() {
    // Table names come from sqlite_master in name order, so the dump covers every table in a fixed
    // order.
    std::string out;
    auto tables =
        db::prepare(conn, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    EXPECT_TRUE(tables.has_value());
    std::vector<std::string> names;
    while (db::step(*tables).value_or(db::Step::done) == db::Step::row) {
      names.push_back(db::column_text(*tables, 0).value_or(""));
    }
    for (const std::string& name : names) {
      out += "[" + name + "]\n";
      auto rows = db::prepare(conn, "SELECT * FROM \"" + name + "\" ORDER BY rowid");
      EXPECT_TRUE(rows.has_value()) << name;
      sqlite3_stmt* stmt = rows->handle;
      // Each column is read as text. A NULL column has no text and is written as NULL. '|' closes
      // each value, so an empty value still leaves a mark.
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          const unsigned char* value = sqlite3_column_text(stmt, c);
          out += value ? reinterpret_cast<const char*>(value) : "NULL";
          out += '|';
        }
        out += '\n';
      }
    }
    return out;
  }

  // The sorted, comma-joined ids of one table, used to compare which rows remain after an import.
  std::string ids(const std::string& table) {
    return text("SELECT group_concat(id, ',') FROM (SELECT id FROM " + table + " ORDER BY id)");
  }
};

// The replacing import brings its own area-inbox and project-inbox, so the ids afterwards include
// them.
const char* const NEW_AREAS =
    R"([{"id":"area-inbox","title":"Inbox","color":"slate","collapsed":false,"sortOrder":0},
        {"id":"a-new","title":"Work","color":"amber","collapsed":false,"sortOrder":1}])";
const char* const NEW_PROJECTS =
    R"([{"id":"project-inbox","areaId":"area-inbox","title":"Inbox","color":"slate","sortOrder":0,"archived":false},
        {"id":"p-new","areaId":"a-new","title":"Launch","color":"teal","sortOrder":1,"archived":false}])";
const char* const NEW_TASKS =
    R"([{"id":"t-new1","projectId":"p-new","title":"Plan","status":"in_progress","tags":["work"],
         "deadline":"2026-01-02","notes":"n","checklist":[],"sortOrder":0},
        {"id":"t-new2","projectId":"project-inbox","title":"Mail","status":"open","tags":[],
         "checklist":[],"sortOrder":0}])";

// a-old, p-old, t-old and t-inbox go, and only the imported ids remain. c-old and b-task belonged
// to t-old and go too. b-free has no task and stays, and the tag definitions are untouched. The
// last check shows status, tags, deadline and notes are stored as given.
TEST_F(ImportRecords, ReplaceRemovesTheOldDataAndStoresTheWholeImport) {
  const std::string tags_before = ids("tag_definitions");
  auto done = import_records(conn, true, list(NEW_AREAS), list(NEW_PROJECTS), list(NEW_TASKS));
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(ids("areas"), "a-new,area-inbox");
  EXPECT_EQ(ids("projects"), "p-new,project-inbox");
  EXPECT_EQ(ids("tasks"), "t-new1,t-new2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 0);
  // The block of a removed task goes with it; a free block and the tag list stay.
  EXPECT_EQ(ids("timeblocks"), "b-free");
  EXPECT_EQ(ids("tag_definitions"), tags_before);
  EXPECT_EQ(text("SELECT status || ' ' || tags || ' ' || deadline || ' ' || notes FROM tasks "
                 "WHERE id = 't-new1'"),
            "in_progress [\"work\"] 2026-01-02 n");
}

// Adding keeps every old row, and t-new2 may name the old project p-old as its parent.
TEST_F(ImportRecords, AddKeepsTheOldDataAndStoresTheNewRecords) {
  auto done =
      import_records(conn, false, list(R"([{"id":"a-new","title":"Work","color":"amber"}])"),
                     list(R"([{"id":"p-new","areaId":"a-new","title":"Launch","color":"teal"}])"),
                     list(R"([{"id":"t-new1","projectId":"p-new","title":"Plan"},
                                      {"id":"t-new2","projectId":"p-old","title":"Rake"}])"));
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(ids("areas"), "a-new,a-old,area-inbox");
  EXPECT_EQ(ids("tasks"), "t-inbox,t-new1,t-new2,t-old");
  EXPECT_EQ(ids("timeblocks"), "b-free,b-task");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 1);
}

// Whatever record fails, and wherever, the data stays exactly as it was before the import.
TEST_F(ImportRecords, AFailingRecordLeavesTheOldDataAsItWas) {
  struct Case {
    const char* name;
    const char* areas;
    const char* projects;
    const char* tasks;
    const char* error;
  };
  // The error names the kind of record and its title in quotes, or only the kind when there is no
  // title. The constraint case pins no message, only the failure. In each task case t1 is valid,
  // so the dump check catches it if it is left behind.
  const std::vector<Case> cases = {
      {"the last task without a title", NEW_AREAS, NEW_PROJECTS,
       R"([{"id":"t1","projectId":"p-new","title":"Plan"},{"id":"t2","projectId":"p-new"}])",
       "task: title is required"},
      {"the last task in a project that does not exist", NEW_AREAS, NEW_PROJECTS,
       R"([{"id":"t1","projectId":"p-new","title":"Plan"},
           {"id":"t2","projectId":"p-gone","title":"Lost"}])",
       "task \"Lost\": its project does not exist"},
      {"a task that breaks a constraint", NEW_AREAS, NEW_PROJECTS,
       R"([{"id":"t1","projectId":"p-new","title":"Plan"},
           {"id":"t2","projectId":"p-new","title":"Odd","status":"someday"}])",
       nullptr},
      {"a project in an area that does not exist", NEW_AREAS,
       R"([{"id":"p1","areaId":"a-gone","title":"Lost","color":"teal"}])", "[]",
       "project \"Lost\": its area does not exist"},
      {"an area without a colour", R"([{"id":"a1","title":"Work"}])", "[]", "[]",
       "area \"Work\": color is required"},
  };
  const std::string before = dump();
  for (const Case& c : cases) {
    // Each case runs in both modes against the same starting data. That holds only if every
    // earlier attempt changed nothing.
    for (const bool replace : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? ", replacing" : ", adding"));
      auto done = import_records(conn, replace, list(c.areas), list(c.projects), list(c.tasks));
      ASSERT_FALSE(done);
      if (c.error) {
        EXPECT_EQ(done.error(), c.error);
      }
      EXPECT_EQ(dump(), before);
      // A nonzero autocommit means no transaction is still open after the failure.
      EXPECT_NE(sqlite3_get_autocommit(conn.handle), 0) << "the transaction was left open";
    }
  }
}

}  // namespace
