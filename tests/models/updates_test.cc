/*
 * Checks the update functions. Each takes an id and a parsed Json of changes, writes the keys it
 * accepts and answers a Result holding an optional record. Updates seeds task t with a deadline,
 * notes, sort order 1 and one checklist item, a second task, and a time block linked to t.
 * task_column reads one column of t back as text. The cases pin which keys and value types are
 * written, skipped or cleared. They also pin that an invalid status or a failing constraint leaves
 * the row unchanged and answers SQLite's message, that an absent or unreadable row answers empty,
 * and that no call leaves a transaction open.
 */
#include "models/updates.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "models/creates.h"
#include "models/getters.h"
#include "models/json_writer.h"
#include "support/damaged_database.h"
#include "support/store_fixture.h"

namespace {

using namespace models;
using testing_support::StoreTest;

struct Updates : StoreTest {
  void SetUp() override {
    StoreTest::SetUp();
    exec(
        "INSERT INTO tasks (id, project_id, title, deadline, notes, sort_order) VALUES ('t', "
        "'project-inbox', 'Title', '2026-12-31', 'n', 1);"
        "INSERT INTO tasks (id, project_id, title) VALUES ('other', 'project-inbox', 'O');"
        "INSERT INTO checklist_items (id, task_id, text, done) VALUES ('c', 't', 'x', 0);"
        "INSERT INTO timeblocks (id, start_slot, end_slot, color, task_id, date) VALUES ('b', "
        "1, 3, '#000000', 't', '2026-12-15');");
  }
  Json json(const char* text) { return Json::parse(text); }
  // The column argument is spliced into the SELECT, so a case may pass an expression such as title
  // || notes and read several columns at once.
  std::string task_column(const std::string& column) {
    return text("SELECT " + column + " FROM tasks WHERE id = 't'");
  }
};

struct TaskCase {
  const char* name;
  const char* data;
  const char* column;
  const char* expected;  // the column's text afterwards ("<null>" for NULL)
};

class TaskKeyRules : public Updates, public ::testing::WithParamInterface<TaskCase> {};

// The answer is the task as a later read gives it, checklist included.
TEST_P(TaskKeyRules, WriteWhatTheRuleSays) {
  auto updated = update_task(conn, "t", json(GetParam().data));
  ASSERT_TRUE(updated) << updated.error();
  ASSERT_TRUE(*updated);
  EXPECT_EQ(task_column(GetParam().column), GetParam().expected) << GetParam().data;
  auto stored = get_task_by_id(conn, "t");
  ASSERT_TRUE(stored && *stored);
  std::string answered, read;
  serialize(answered, **updated);
  serialize(read, **stored);
  EXPECT_EQ(answered, read) << GetParam().data;
  // The checklist key is never written, so the seeded item c is still the only one.
  EXPECT_EQ((*updated)->checklist.size(), 1u);
}

// A falsy deadline (null, 0 or false) clears it. A key of the wrong type is skipped while the
// others are still written: title 42 keeps "Title", notes becomes "y", and the joined read is
// "Titley". Tags are stored as the JSON text of any value, with object keys sorted. sortOrder is
// written only for an integer, so 4.0 and "4" keep 1. The id is never written.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskKeyRules,
    ::testing::Values(
        TaskCase{"deadline_null_clears", R"({"deadline":null})", "deadline", "<null>"},
        TaskCase{"deadline_zero_clears", R"({"deadline":0})", "deadline", "<null>"},
        TaskCase{"deadline_false_clears", R"({"deadline":false})", "deadline", "<null>"},
        TaskCase{"deadline_absent_keeps", R"({"notes":"x"})", "deadline", "2026-12-31"},
        TaskCase{"title_number_skipped", R"({"title":42,"notes":"y"})", "title || notes", "Titley"},
        TaskCase{"title_empty_stored", R"({"title":""})", "title", ""},
        TaskCase{"status_number_skipped", R"({"status":3,"title":"Z"})", "status || title",
                 "openZ"},
        TaskCase{"status_paused", R"({"status":"paused"})", "status", "paused"},
        TaskCase{"tags_array", R"({"tags":["x","y"]})", "tags", R"(["x","y"])"},
        TaskCase{"tags_null", R"({"tags":null})", "tags", "null"},
        TaskCase{"tags_string", R"({"tags":"x"})", "tags", R"("x")"},
        TaskCase{"tags_object_sorted", R"({"tags":{"b":1,"a":2}})", "tags", R"({"a":2,"b":1})"},
        TaskCase{"sort_real_kept", R"({"sortOrder":4.0})", "CAST(sort_order AS TEXT)", "1"},
        TaskCase{"sort_negative", R"({"sortOrder":-2})", "CAST(sort_order AS TEXT)", "-2"},
        TaskCase{"sort_text_kept", R"({"sortOrder":"4"})", "CAST(sort_order AS TEXT)", "1"},
        TaskCase{"when_and_end", R"({"when":"Today","end":"2027-01-01"})",
                 "\"when\" || ' ' || \"end\"", "Today 2027-01-01"},
        TaskCase{"checklist_and_id_ignored", R"({"checklist":[],"id":"zzz"})", "id", "t"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Updates, InvalidStatusRejectsTheWholeUpdate) {
  // "Completed" does not match any allowed status in its letter case. It is rejected, and the
  // title sent in the same call is not stored either.
  auto updated = update_task(conn, "t", json(R"({"title":"New","status":"Completed"})"));
  ASSERT_FALSE(updated);
  EXPECT_EQ(updated.error(), "Invalid status: Completed");
  EXPECT_EQ(task_column("title"), "Title");
}

TEST_F(Updates, UnknownIdIsAbsentEvenWithInvalidStatus) {
  // The id is looked up before status is checked, so an unknown id answers empty instead of the
  // status error.
  auto updated = update_task(conn, "nope", json(R"({"status":"bad"})"));
  ASSERT_TRUE(updated);
  EXPECT_FALSE(*updated);
}

TEST_F(Updates, NothingToWriteReturnsTheStoredRow) {
  // total_changes counts the rows changed on this connection. It must not move, so a body with no
  // known key writes nothing, even when it is null or an array.
  const std::int64_t changes_before = count("SELECT total_changes()");
  for (const char* data :
       {"{}", R"({"unknown":1})", R"({"checklist":[{"text":"q"}]})", "null", "[]"}) {
    auto updated = update_task(conn, "t", json(data));
    ASSERT_TRUE(updated && *updated) << data;
    EXPECT_EQ((*updated)->title, "Title");
    ASSERT_EQ((*updated)->checklist.size(), 1u);
  }
  EXPECT_EQ(count("SELECT total_changes()"), changes_before);
}

// A row whose own values cannot be read is absent to an update and stays as it is; an
// unreadable checklist item costs only itself.
TEST_F(Updates, DamagedTaskRowIsAbsentAndUnwritten) {
  // 'other' gets text in sort_order, so its row cannot be mapped. t gets a second item whose done
  // is 'yes'.
  exec(
      "UPDATE tasks SET sort_order = 'x' WHERE id = 'other';"
      "INSERT INTO checklist_items (id, task_id, text, done) VALUES ('bad', 't', 'b', 'yes');");
  auto damaged = update_task(conn, "other", json(R"({"title":"New"})"));
  ASSERT_TRUE(damaged) << damaged.error();
  EXPECT_FALSE(*damaged);
  // The unchanged title shows the unreadable row was not written.
  EXPECT_EQ(text("SELECT title FROM tasks WHERE id = 'other'"), "O");

  auto sound = update_task(conn, "t", json(R"({"title":"New"})"));
  ASSERT_TRUE(sound && *sound);
  EXPECT_EQ((*sound)->title, "New");
  // The item with 'yes' in done is dropped from the answer, and c remains the only item.
  ASSERT_EQ((*sound)->checklist.size(), 1u);
  EXPECT_EQ((*sound)->checklist[0].id, "c");
}

TEST_F(Updates, ForeignKeyViolationChangesNothing) {
  // The missing project fails the foreign key, and the title sent in the same call is rolled back
  // with it.
  auto updated = update_task(conn, "t", json(R"({"projectId":"nope","title":"New"})"));
  ASSERT_FALSE(updated);
  EXPECT_EQ(updated.error(), "FOREIGN KEY constraint failed");
  EXPECT_EQ(task_column("title"), "Title");
}

// Whatever an update answers, it leaves no transaction open: one left open would hold the
// write lock and keep every later change of this connection from being saved.
TEST_F(Updates, EveryOutcomeEndsItsTransaction) {
  // Makes 'other' unreadable, so the loop below also covers the absent-row answer.
  exec("UPDATE tasks SET sort_order = 'x' WHERE id = 'other'");
  struct Outcome {
    const char* id;
    const char* data;
  };
  // Six outcomes: a write, no keys, an unknown id, an unreadable row, an invalid status and a
  // foreign key failure.
  for (const Outcome& outcome :
       {Outcome{"t", R"({"title":"New"})"}, Outcome{"t", "{}"},
        Outcome{"nope", R"({"title":"New"})"}, Outcome{"other", R"({"title":"New"})"},
        Outcome{"t", R"({"status":"bad"})"}, Outcome{"t", R"({"projectId":"nope"})"}}) {
    (void)update_task(conn, outcome.id, json(outcome.data));
    // sqlite3_get_autocommit is non-zero only while no transaction is open on the handle.
    EXPECT_NE(sqlite3_get_autocommit(conn.handle), 0) << outcome.id << " " << outcome.data;
  }
  auto area = update_area(conn, "area-inbox", json(R"({"title":"A"})"));
  ASSERT_TRUE(area && *area);
  EXPECT_NE(sqlite3_get_autocommit(conn.handle), 0);
  // Covers both an item that is found and one that is not.
  for (const char* item : {"c", "nope"}) {
    (void)update_checklist_item(conn, "t", item, json(R"({"done":true})"));
    EXPECT_NE(sqlite3_get_autocommit(conn.handle), 0) << item;
  }
}

struct FlagCase {
  const char* value;
  std::int64_t stored;
};

class AreaCollapsedFlag : public Updates, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(AreaCollapsedFlag, OnlyTrueStoresOne) {
  // The opposite of the expected value is stored first (1 - stored), so every case must change the
  // flag. For "true", collapsed starts at 0 and must end at 1.
  exec("UPDATE areas SET collapsed = 1 - " + std::to_string(GetParam().stored));
  auto updated = update_area(
      conn, "area-inbox", json((std::string(R"({"collapsed":)") + GetParam().value + "}").c_str()));
  ASSERT_TRUE(updated && *updated);
  EXPECT_EQ(count("SELECT collapsed FROM areas"), GetParam().stored) << GetParam().value;
}

// Only the JSON true writes 1. The number 1, null, false and the string "true" all write 0 over
// the 1 stored first.
INSTANTIATE_TEST_SUITE_P(Cases, AreaCollapsedFlag,
                         ::testing::Values(FlagCase{"true", 1}, FlagCase{"1", 0},
                                           FlagCase{"null", 0}, FlagCase{"false", 0},
                                           FlagCase{"\"true\"", 0}));

TEST_F(Updates, AreaAndProjectDescriptionsClear) {
  exec("UPDATE areas SET description = 'd'; UPDATE projects SET description = 'd'");
  // A null description clears the area's description while the title in the same body is still
  // written.
  ASSERT_TRUE(update_area(conn, "area-inbox", json(R"({"description":null,"title":"I"})")));
  EXPECT_EQ(text("SELECT description FROM areas"), "<null>");
  EXPECT_EQ(text("SELECT title FROM areas"), "I");
  auto project =
      update_project(conn, "project-inbox", json(R"({"description":5,"archived":true})"));
  ASSERT_TRUE(project && *project);
  EXPECT_FALSE((*project)->description);
  EXPECT_TRUE((*project)->archived);
}

TEST_F(Updates, ChecklistItemMustBelongToTheTask) {
  // Item c belongs to t, so asking for it under 'other' answers empty and leaves its text 'x'.
  auto wrong = update_checklist_item(conn, "other", "c", json(R"({"text":"y"})"));
  ASSERT_TRUE(wrong);
  EXPECT_FALSE(*wrong);
  EXPECT_EQ(text("SELECT text FROM checklist_items"), "x");

  // The string "true" for done is skipped, so done keeps its seeded 0 while the text is still
  // written.
  auto skipped = update_checklist_item(conn, "t", "c", json(R"({"done":"true","text":"y"})"));
  ASSERT_TRUE(skipped && *skipped);
  EXPECT_EQ((*skipped)->text, "y");
  EXPECT_FALSE((*skipped)->done);

  auto done = update_checklist_item(conn, "t", "c", json(R"({"done":true,"sortOrder":3})"));
  ASSERT_TRUE(done && *done);
  EXPECT_TRUE((*done)->done);
  EXPECT_EQ(count("SELECT sort_order FROM checklist_items"), 3);
}

TEST_F(Updates, TagLabelMustStayUnique) {
  // Renaming focus to urgent hits the unique label constraint and answers its message. An unknown
  // id answers empty and not an error.
  const std::string id = text("SELECT id FROM tag_definitions WHERE label = 'focus'");
  auto updated = update_tag(conn, id, json(R"({"label":"urgent"})"));
  ASSERT_FALSE(updated);
  EXPECT_EQ(updated.error(), "UNIQUE constraint failed: tag_definitions.label");
  auto missing = update_tag(conn, "nope", json(R"({"label":"x"})"));
  ASSERT_TRUE(missing);
  EXPECT_FALSE(*missing);
}

TEST_F(Updates, TimeBlockUnlinksAndMovesPartly) {
  // Only startSlot moves, and endSlot keeps 3. A null taskId then unlinks the block while its date
  // stays as it was.
  auto moved = update_timeblock(conn, "b", json(R"({"startSlot":12})"));
  ASSERT_TRUE(moved && *moved);
  EXPECT_EQ((*moved)->startSlot, 12);
  EXPECT_EQ((*moved)->endSlot, 3);
  auto unlinked = update_timeblock(conn, "b", json(R"({"taskId":null})"));
  ASSERT_TRUE(unlinked && *unlinked);
  EXPECT_FALSE((*unlinked)->taskId);
  EXPECT_EQ((*unlinked)->date, "2026-12-15");
}

TEST_F(Updates, HeadingTitleAndOrder) {
  exec("INSERT INTO headings (id, project_id, title) VALUES ('h', 'project-inbox', 'H')");
  // Both keys are written in one call and come back in the answer.
  auto updated = update_heading(conn, "h", json(R"({"title":"New","sortOrder":5})"));
  ASSERT_TRUE(updated && *updated);
  EXPECT_EQ((*updated)->title, "New");
  EXPECT_EQ((*updated)->sortOrder, 5);
}

// A file damaged after start: the reads that look for the row fail, and so does the change,
// with SQLite's own message in place of the "absent" that reads as success.
TEST(DamagedFile, ChangesThatCannotReadTheirRowAreRejected) {
  testing_support::TempDir dir;
  const auto file = dir.path / "quillmore.db";
  ASSERT_TRUE(testing_support::make_damaged_database(file, 2'000));
  // The connection opens even though the file is damaged. The damage shows only when a row is
  // read.
  auto conn = db::open_connection(file.string(), SQLITE_OPEN_READWRITE);
  ASSERT_TRUE(conn.has_value()) << conn.error();

  // Both the update and the checklist-item create must read the task first, so each answers the
  // malformed-image error instead of reporting the task as absent.
  const auto updated = update_task(*conn, "task-1500", Json::parse(R"({"title":"lost"})"));
  ASSERT_FALSE(updated.has_value());
  EXPECT_EQ(updated.error(), "database disk image is malformed");
  const auto item = create_checklist_item(*conn, "task-1500", Json::parse(R"({"text":"lost"})"));
  ASSERT_FALSE(item.has_value());
  EXPECT_EQ(item.error(), "database disk image is malformed");
}

}  // namespace
