/*
 * Exercises the create functions of models against a store that StoreTest prepares, checking both
 * the returned records and the rows read back with count and text. Each create returns a Result
 * whose error carries the validation or SQLite message. Creates bound to a parent (project,
 * heading, task, checklist item) wrap the record in an optional, which is empty when the parent is
 * unknown. The tests pin the order of checks: an existing id returns the stored row first, then
 * the parent is looked up, and only then are required fields checked. A failed task create leaves
 * no rows behind.
 */
#include "models/creates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/getters.h"
#include "support/store_fixture.h"

namespace {

using namespace models;
using testing_support::StoreTest;

// task parses its text and hands the result to create_task. add_task writes a task row straight
// into the table under project-inbox with title x, so tests can set up siblings and existing ids
// without going through create_task.
struct Creates : StoreTest {
  Result<std::optional<Task>> task(const char* json) {
    return create_task(conn, Json::parse(json));
  }
  void add_task(const std::string& id, std::int64_t order) {
    exec("INSERT INTO tasks (id, project_id, title, sort_order) VALUES ('" + id +
         "', 'project-inbox', 'x', " + std::to_string(order) + ")");
  }
};

// Neither an id nor an order is passed. Per the test name, the order is the count of tags already
// stored, which is 4 here. The id comes back as a fresh 36-character string.
TEST_F(Creates, TagWithoutIdOrOrderGetsNewIdAndSiblingCount) {
  auto tag = create_tag(conn, std::nullopt, "home", "#123456", std::nullopt);
  ASSERT_TRUE(tag) << tag.error();
  EXPECT_EQ(tag->id.size(), 36u);
  EXPECT_EQ(tag->sortOrder, 4);
  EXPECT_EQ(get_tag_by_id(conn, tag->id).value()->label, "home");
}

// area-inbox already exists, so the stored Inbox row comes back and every other argument is
// ignored. No second row is written and the title is not changed.
TEST_F(Creates, ExistingIdReturnsStoredRowUnchanged) {
  auto area = create_area(conn, "area-inbox", "Other", "teal", true, 7, "d");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->title, "Inbox");
  EXPECT_EQ(count("SELECT COUNT(*) FROM areas"), 1);
  EXPECT_EQ(text("SELECT title FROM areas"), "Inbox");

  // The id check comes before the parent check for projects.
  auto project = create_project(conn, "project-inbox", "no-such-area", "X", "teal", 0, false, {});
  ASSERT_TRUE(project);
  ASSERT_TRUE(*project);
  EXPECT_EQ((*project)->title, "Inbox");
}

// An empty string is a given id, not an absent one, so it is stored as is. The order 1 is the
// count of the one area already present. The empty description is kept rather than treated as
// absent.
TEST_F(Creates, AreaWithGivenIdEmptyTextAndDescription) {
  auto area = create_area(conn, "", "", "amber", false, std::nullopt, "");
  ASSERT_TRUE(area) << area.error();
  EXPECT_EQ(area->id, "");
  EXPECT_EQ(area->sortOrder, 1);
  EXPECT_EQ(area->description, "");
}

// An unknown parent is not an error: the Result holds an empty optional and nothing is written.
// The two tables together therefore still hold only the seeded Inbox project.
TEST_F(Creates, ProjectAndHeadingNeedTheirParent) {
  auto project = create_project(conn, std::nullopt, "no-such-area", "P", "teal", {}, false, {});
  ASSERT_TRUE(project);
  EXPECT_FALSE(*project);
  auto heading = create_heading(conn, std::nullopt, "no-such-project", "H", {});
  ASSERT_TRUE(heading);
  EXPECT_FALSE(*heading);
  EXPECT_EQ(count("SELECT COUNT(*) FROM projects") + count("SELECT COUNT(*) FROM headings"), 1);

  // p2 is the second project in area-inbox, so its order is 1. The heading is the first one in p2,
  // so its order is 0.
  auto created = create_project(conn, "p2", "area-inbox", "P", "teal", {}, true, "desc");
  ASSERT_TRUE(created && *created);
  EXPECT_EQ((*created)->sortOrder, 1);
  EXPECT_TRUE((*created)->archived);
  auto h = create_heading(conn, "h", "p2", "H", {});
  ASSERT_TRUE(h && *h);
  EXPECT_EQ((*h)->sortOrder, 0);
}

struct OrderCase {
  const char* sort_order_json;  // member text, or "" for none
  std::int64_t expected;
};

class TaskOrder : public Creates, public ::testing::WithParamInterface<OrderCase> {};

// The siblings at orders 0, 5 and 9 make three, so the default is 3; taking the highest order plus
// one would give 10. An explicit integer is taken as is, even a negative one.
TEST_P(TaskOrder, CountsSiblingsUnlessAnIntegerIsGiven) {
  add_task("a", 0);
  add_task("b", 5);
  add_task("c", 9);
  std::string json = R"({"projectId":"project-inbox","title":"New")";
  if (*GetParam().sort_order_json)
    json += std::string(",\"sortOrder\":") + GetParam().sort_order_json;
  json += "}";
  auto created = task(json.c_str());
  ASSERT_TRUE(created && *created) << json;
  EXPECT_EQ((*created)->sortOrder, GetParam().expected);
}

// Only a JSON integer replaces the default. 2.5 and 1e3 parse as floating point, "7" is a string
// and null is no number, so each falls back to the sibling count, 3.
INSTANTIATE_TEST_SUITE_P(Cases, TaskOrder,
                         ::testing::Values(OrderCase{"", 3}, OrderCase{"-1", -1},
                                           OrderCase{"2.5", 3}, OrderCase{"\"7\"", 3},
                                           OrderCase{"1e3", 3}, OrderCase{"null", 3}));

struct TaskErrorCase {
  const char* json;
  const char* error;  // nullptr: absent, no error
};

class TaskRejected : public Creates, public ::testing::WithParamInterface<TaskErrorCase> {};

// A case with an error expects a failed Result carrying exactly that message. A nullptr error
// expects success with an empty optional, which is the unknown-project outcome. In both cases the
// tasks table must stay empty.
TEST_P(TaskRejected, StoresNothing) {
  auto created = task(GetParam().json);
  if (GetParam().error) {
    ASSERT_FALSE(created) << GetParam().json;
    EXPECT_EQ(created.error(), GetParam().error);
  } else {
    ASSERT_TRUE(created) << created.error();
    EXPECT_FALSE(*created);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 0);
}

// projectId must be a string, and a body that is not an object also reports projectId. The unknown
// project with no title comes back absent rather than as a title error, so the parent lookup runs
// before the title check. Status and headingId are left to the database, whose constraint messages
// come back verbatim.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRejected,
    ::testing::Values(
        TaskErrorCase{R"({"projectId":42,"title":"T"})", "projectId is required"},
        TaskErrorCase{R"({"title":"T"})", "projectId is required"},
        TaskErrorCase{R"([1,2])", "projectId is required"},
        TaskErrorCase{R"({"projectId":"nope"})", nullptr},
        TaskErrorCase{R"({"projectId":"project-inbox","title":""})", "title is required"},
        TaskErrorCase{R"({"projectId":"project-inbox"})", "title is required"},
        TaskErrorCase{R"({"projectId":"project-inbox","title":5})", "title is required"},
        TaskErrorCase{R"({"projectId":"project-inbox","title":"T","status":"done"})",
                      "CHECK constraint failed: status IN ('open', 'in_progress', "
                      "'paused', 'completed', 'cancelled')"},
        TaskErrorCase{R"({"projectId":"project-inbox","title":"T","headingId":"nope"})",
                      "FOREIGN KEY constraint failed"}));

// The request has no title, yet it succeeds, because the existing id is found before the title is
// checked. The stored title x from add_task comes back.
TEST_F(Creates, ExistingTaskIdWinsOverMissingTitle) {
  add_task("t", 0);
  auto again = task(R"({"projectId":"project-inbox","id":"t"})");
  ASSERT_TRUE(again && *again) << (again ? "" : again.error());
  EXPECT_EQ((*again)->title, "x");
}

// Shows how the fields are read. A whitespace title counts as given, status defaults to open, and
// nulls and a non-string recurring are dropped. Tags are stored as JSON text. Checklist entries
// keep a given id and get a fresh one otherwise. The non-object entry still becomes an item with
// empty text, and item orders follow list position.
TEST_F(Creates, TaskFieldsTagsAndChecklist) {
  auto created = task(R"({"projectId":"project-inbox","id":"t","title":"  ","when":"Today",
      "deadline":null,"notes":"n","headingId":null,"tags":["a","b"],"recurring":7,
      "checklist":[{"id":"c1","text":"one","done":true},{"text":"two"},"junk"]})");
  ASSERT_TRUE(created && *created) << (created ? "" : created.error());
  const Task& t = **created;
  EXPECT_EQ(t.title, "  ");
  EXPECT_EQ(t.status, "open");
  EXPECT_EQ(t.when, "Today");
  EXPECT_FALSE(t.deadline);
  EXPECT_FALSE(t.headingId);
  EXPECT_FALSE(t.recurring);
  EXPECT_EQ(text("SELECT tags FROM tasks"), R"(["a","b"])");
  ASSERT_EQ(t.checklist.size(), 3u);
  EXPECT_EQ(t.checklist[0].id, "c1");
  EXPECT_TRUE(t.checklist[0].done);
  EXPECT_EQ(t.checklist[1].text, "two");
  EXPECT_EQ(t.checklist[1].id.size(), 36u);
  EXPECT_EQ(t.checklist[2].text, "");
  EXPECT_EQ(text("SELECT group_concat(sort_order, ',') FROM (SELECT sort_order FROM "
                 "checklist_items ORDER BY sort_order)"),
            "0,1,2");
}

// Any tags value that is not an array of strings is stored as an empty array. Each round deletes
// the previous task first, so text reads only the row just made.
TEST_F(Creates, TagsThatAreNotAllStringsAreDropped) {
  for (const char* tags : {R"(["a",1])", R"("a")", "null"}) {
    exec("DELETE FROM tasks");
    auto created = task(
        (std::string(R"({"projectId":"project-inbox","title":"T","tags":)") + tags + "}").c_str());
    ASSERT_TRUE(created && *created) << tags;
    EXPECT_EQ(text("SELECT tags FROM tasks"), "[]") << tags;
  }
}

// The third item repeats the first item's id, so its insert fails. The test requires that neither
// the task nor any of its items remain.
TEST_F(Creates, DuplicateChecklistIdRollsBackTheWholeTask) {
  auto created = task(R"({"projectId":"project-inbox","title":"T",
      "checklist":[{"id":"same"},{"text":"b"},{"id":"same"}]})");
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error(), "UNIQUE constraint failed: checklist_items.id");
  EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 0);
  // The connection is usable again afterwards: no transaction left open.
  EXPECT_TRUE(task(R"({"projectId":"project-inbox","title":"T"})").has_value());
}

// An unknown task gives an empty optional. done must be a JSON boolean: 1 is read as false, which
// the stored 0 confirms. A repeated id fails with the unique constraint, and the two items already
// made stay.
TEST_F(Creates, ChecklistItemRules) {
  add_task("t", 0);
  auto missing = create_checklist_item(conn, "nope", Json::parse("{}"));
  ASSERT_TRUE(missing);
  EXPECT_FALSE(*missing);

  auto first = create_checklist_item(conn, "t", Json::parse(R"({"id":"c","done":1})"));
  ASSERT_TRUE(first && *first);
  EXPECT_FALSE((*first)->done);
  EXPECT_EQ((*first)->text, "");
  EXPECT_EQ(count("SELECT done FROM checklist_items WHERE id = 'c'"), 0);

  auto second = create_checklist_item(conn, "t", Json::parse(R"({"text":"b","done":true})"));
  ASSERT_TRUE(second && *second);
  EXPECT_EQ(count("SELECT sort_order FROM checklist_items WHERE text = 'b'"), 1);

  auto duplicate = create_checklist_item(conn, "t", Json::parse(R"({"id":"c"})"));
  ASSERT_FALSE(duplicate);
  EXPECT_EQ(duplicate.error(), "UNIQUE constraint failed: checklist_items.id");
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 2);
}

// a, b and c take orders 0, 1 and 2. With a and b deleted, counting siblings would give d order 1
// and list it before c. Expecting c then d means d's order must come after c's 2.
TEST_F(Creates, ChecklistItemMadeAfterADeleteGoesLast) {
  add_task("t", 0);
  for (const char* text : {"a", "b", "c"}) {
    ASSERT_TRUE(
        create_checklist_item(conn, "t", Json::parse(std::string(R"({"text":")") + text + "\"}")));
  }
  exec("DELETE FROM checklist_items WHERE text IN ('a', 'b')");
  ASSERT_TRUE(create_checklist_item(conn, "t", Json::parse(R"({"text":"d"})")));
  auto stored = get_task_by_id(conn, "t");
  ASSERT_TRUE(stored && *stored);
  std::vector<std::string> texts;
  for (const auto& item : (*stored)->checklist) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "d"}));
}

// The task id is stored without checking that such a task exists. The negative start slot is kept,
// and the absent date stays absent. Creating again with the same id returns the stored block, not
// the new title.
TEST_F(Creates, TimeBlockKeepsAnUnknownTaskId) {
  auto block = create_timeblock(conn, std::nullopt, "Focus", -2, 50, "#6c8bff", "no-task", {});
  ASSERT_TRUE(block) << block.error();
  EXPECT_EQ(block->taskId, "no-task");
  EXPECT_EQ(block->startSlot, -2);
  EXPECT_FALSE(block->date);
  auto same = create_timeblock(conn, block->id, "Other", 0, 1, "#000000", {}, {});
  ASSERT_TRUE(same);
  EXPECT_EQ(same->title, "Focus");
}

// urgent is already defined in the store, so the unique constraint on the label fails and its
// message becomes the error.
TEST_F(Creates, DuplicateTagLabelFails) {
  auto tag = create_tag(conn, std::nullopt, "urgent", "#000000", std::nullopt);
  ASSERT_FALSE(tag);
  EXPECT_EQ(tag.error(), "UNIQUE constraint failed: tag_definitions.label");
}

}  // namespace
