/*
 * Checks parse_tags and the single-row getters. parse_tags must return the tags only when the
 * whole text is a JSON array of strings, and an empty list for anything else. Each getter answers
 * a Result holding an optional record. A missing id, or a row whose own columns cannot be read,
 * gives an empty optional, while a statement that fails, such as one on a dropped table, gives an
 * error carrying SQLite's message. get_task_by_id also reads the task's checklist: it skips
 * unreadable items without output but fails the whole read, with a line on stderr, when the
 * checklist query cannot be prepared.
 */
#include "models/row_mapping.h"

#include <gtest/gtest.h>

#include <functional>

#include "models/getters.h"
#include "support/store_fixture.h"

namespace {

using namespace models;
using testing_support::StoreTest;

struct TagsCase {
  const char* text;
  std::vector<std::string> expected;
};

class ParseTags : public ::testing::TestWithParam<TagsCase> {};

// The input text is streamed into the failure message, so a failing case shows which string it
// was.
TEST_P(ParseTags, AnythingButAnArrayOfStringsIsEmpty) {
  EXPECT_EQ(parse_tags(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseTags,
                         ::testing::Values(TagsCase{R"(["a","b","a"])", {"a", "b", "a"}},
                                           TagsCase{"[]", {}}, TagsCase{R"(["a",1])", {}},
                                           TagsCase{"{}", {}}, TagsCase{"null", {}},
                                           TagsCase{"", {}}, TagsCase{"not json", {}},
                                           TagsCase{R"("a")", {}}, TagsCase{R"([["a"]])", {}},
                                           TagsCase{" [ \"a\" ,\n\"b\" ] ", {"a", "b"}},
                                           TagsCase{R"(["a\"b","\u0041"])", {"a\"b", "A"}},
                                           TagsCase{R"(["a",])", {}}, TagsCase{R"(["a"] x)", {}},
                                           TagsCase{R"(["a")", {}}, TagsCase{"[\"a\tb\"]", {}}));

using Getters = StoreTest;

// value() would throw if the Result held an error, so each call also requires that the lookup did
// not fail. The empty id is a miss like any other.
TEST_F(Getters, MissingOrEmptyIdIsAbsent) {
  EXPECT_FALSE(get_area_by_id(conn, "nope").value());
  EXPECT_FALSE(get_area_by_id(conn, "").value());
  EXPECT_FALSE(get_project_by_id(conn, "nope").value());
  EXPECT_FALSE(get_heading_by_id(conn, "nope").value());
  EXPECT_FALSE(get_tag_by_id(conn, "nope").value());
  EXPECT_FALSE(get_timeblock_by_id(conn, "nope").value());
  EXPECT_FALSE(get_task_by_id(conn, "").value());
}

// archived 7 and collapsed -1 both read as true, so a flag is any non-zero integer and not only 1.
TEST_F(Getters, FlagsReadAsNonZero) {
  exec(
      "INSERT INTO projects (id, area_id, title, archived) VALUES ('p7', 'area-inbox', 'P', 7);"
      "INSERT INTO areas (id, title, collapsed) VALUES ('neg', 'N', -1);");
  EXPECT_TRUE(get_project_by_id(conn, "p7").value()->archived);
  EXPECT_TRUE(get_area_by_id(conn, "neg").value()->collapsed);
  EXPECT_FALSE(get_area_by_id(conn, "area-inbox").value()->collapsed);
}

TEST_F(Getters, DamagedRowReadsAsAbsent) {
  // Three rows whose own values are bad: text in an area's sort_order, a real in a tag's
  // sort_order, and NULL tags on a task once the table is loosened. Each must read as absent, not
  // as an error.
  exec(
      "INSERT INTO areas (id, title, sort_order) VALUES ('bad', 'B', 'x');"
      "INSERT INTO tag_definitions (id, label, sort_order) VALUES ('g', 'l', 1.5);"
      "INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T');");
  loosen_tasks_table();
  exec("UPDATE tasks SET tags = NULL WHERE id = 't'");
  EXPECT_FALSE(get_area_by_id(conn, "bad").value());
  EXPECT_FALSE(get_tag_by_id(conn, "g").value());
  EXPECT_FALSE(get_task_by_id(conn, "t").value());
}

// A table that cannot be read is an error, not a missing row: the callers would otherwise
// answer "absent", which the page takes as a change that went through.
TEST_F(Getters, AnUnreadableTableIsAnErrorNotAbsence) {
  // Foreign keys are turned off so each table can be dropped even while other tables refer to it.
  exec("PRAGMA foreign_keys = OFF;");
  struct Case {
    const char* table;
    std::function<std::string()> read_error;
  };
  // Turns a Result into its error text, or a marker when the read succeeded, so a failing EXPECT
  // shows which case did not fail.
  const auto error_of = [](const auto& found) {
    return found.has_value() ? std::string("<no error>") : found.error();
  };
  // The lambdas capture conn by reference and run only inside the loop, after their table is gone.
  // Their ids need not exist, since the query fails on the missing table before any row is looked
  // for.
  const std::vector<Case> cases = {
      {"areas", [&] { return error_of(get_area_by_id(conn, "area-inbox")); }},
      {"projects", [&] { return error_of(get_project_by_id(conn, "project-inbox")); }},
      {"headings", [&] { return error_of(get_heading_by_id(conn, "h")); }},
      {"tag_definitions", [&] { return error_of(get_tag_by_id(conn, "g")); }},
      {"timeblocks", [&] { return error_of(get_timeblock_by_id(conn, "b")); }},
      {"tasks", [&] { return error_of(get_task_by_id(conn, "t")); }},
  };
  // Tables are dropped one at a time and never restored, so each case runs with every earlier
  // table gone too. The expected message names only the table being read.
  for (const Case& c : cases) {
    exec(std::string("DROP TABLE ") + c.table);
    EXPECT_EQ(c.read_error(), std::string("no such table: ") + c.table);
  }
}

TEST_F(Getters, TimeBlockOptionalsAbsentWhenNull) {
  // Only the required columns are set: task_id and date stay NULL and must read as empty
  // optionals, and the title reads as "Block".
  exec("INSERT INTO timeblocks (id, start_slot, end_slot, color) VALUES ('b', 1, 2, '#000000')");
  auto block = get_timeblock_by_id(conn, "b").value();
  ASSERT_TRUE(block);
  EXPECT_FALSE(block->taskId);
  EXPECT_FALSE(block->date);
  EXPECT_EQ(block->title, "Block");
}

TEST_F(Getters, TaskChecklistSkipsUnreadableRowsSilently) {
  // The tags text is a JSON object, so tags read as empty. Item c2 has 'yes' in done and is
  // skipped, and c1 and c3 come back ordered by their sort orders 0 and 2. Stderr is captured to
  // show that the skip prints nothing.
  exec(
      "INSERT INTO tasks (id, project_id, title, tags) VALUES ('t', 'project-inbox', 'T', "
      "'{\"no\":1}');"
      "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES "
      "('c3', 't', 'third', 0, 2), ('c1', 't', 'first', 1, 0), ('c2', 't', 'second', 'yes', 1);");
  ::testing::internal::CaptureStderr();
  auto task = get_task_by_id(conn, "t").value();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_TRUE(task);
  EXPECT_TRUE(task->tags.empty());
  ASSERT_EQ(task->checklist.size(), 2u);
  EXPECT_EQ(task->checklist[0].id, "c1");
  EXPECT_TRUE(task->checklist[0].done);
  EXPECT_EQ(task->checklist[1].id, "c3");
}

// A task is never answered with part of its checklist: one that cannot be read fails the read.
TEST_F(Getters, AChecklistThatCannotBeReadFailsTheTaskRead) {
  exec(
      "INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T');"
      "PRAGMA foreign_keys = OFF; DROP TABLE checklist_items;");
  ::testing::internal::CaptureStderr();
  auto task = get_task_by_id(conn, "t");
  // Unlike a skipped item, a failed prepare writes exactly this one line to stderr, and the task
  // read answers SQLite's message as its error.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Failed to prepare checklist query: no such table: checklist_items\n");
  ASSERT_FALSE(task);
  EXPECT_EQ(task.error(), "no such table: checklist_items");
}

}  // namespace
