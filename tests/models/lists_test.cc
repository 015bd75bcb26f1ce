/*
 * Checks load_all and get_all_tasks on a StoreTest connection: what a fresh store holds, the order
 * each list comes back in, how checklist items are grouped under their tasks, and what damaged
 * rows do. A fresh store must hold one area, one project and four tag definitions. Its JSON from
 * write_app_state_json is compared byte for byte, with the tag list spliced in from serialize so
 * tag ids need not be spelled out. An unreadable column in a listed row fails the whole load with
 * an "Invalid column type" message. A checklist item that cannot be read, an orphaned item and
 * tags text that does not parse are instead dropped or read as empty.
 */
#include "models/lists.h"

#include <gtest/gtest.h>

#include "models/json_writer.h"
#include "support/store_fixture.h"

namespace {

using namespace models;
using testing_support::StoreTest;

using Snapshot = StoreTest;

TEST_F(Snapshot, FreshStoreHoldsInboxAndDefaultTags) {
  auto state = load_all(conn);
  ASSERT_TRUE(state) << state.error();
  ASSERT_EQ(state->areas.size(), 1u);
  ASSERT_EQ(state->projects.size(), 1u);
  ASSERT_EQ(state->tagDefinitions.size(), 4u);
  std::vector<std::string> labels;
  for (const auto& tag : state->tagDefinitions) labels.push_back(tag.label);
  // The labels must come back in exactly this order, the order load_all gives the seeded tag
  // definitions.
  EXPECT_EQ(labels, (std::vector<std::string>{"urgent", "important", "focus", "waiting"}));

  std::string tags_json;
  // Tag ids do not appear as fixed text in the expected JSON, so the tagDefinitions member is
  // produced by serialize and placed between the other members.
  serialize(tags_json, state->tagDefinitions);
  EXPECT_EQ(
      write_app_state_json(*state),
      R"({"areas":[{"id":"area-inbox","title":"Inbox","color":"slate","collapsed":false,"sortOrder":0}],)"
      R"("projects":[{"id":"project-inbox","areaId":"area-inbox","title":"Inbox","color":"slate","sortOrder":0,"archived":false}],)"
      R"("headings":[],"tasks":[],"tagDefinitions":)" +
          tags_json + R"(,"timeBlocks":[]})");
}

TEST_F(Snapshot, OrdersBySortOrderAcrossParentsAndBlocksByStartSlot) {
  // Project p2 (sort 1, area a2) and p3 (sort 2, area-inbox) must interleave with project-inbox
  // (sort 0), so projects are ordered by sort_order alone and not grouped by area. The blocks are
  // inserted late first with their dates reversed, so only start_slot (2 before 30) can give
  // early, late.
  exec(
      "INSERT INTO areas (id, title, sort_order) VALUES ('a2', 'A2', 1);"
      "INSERT INTO projects (id, area_id, title, sort_order) VALUES ('p2', 'a2', 'P2', 1), "
      "('p3', 'area-inbox', 'P3', 2);"
      "INSERT INTO tasks (id, project_id, title, sort_order) VALUES ('t2', 'p3', 'T2', 2), "
      "('t0', 'p2', 'T0', 0), ('t1', 'project-inbox', 'T1', 1);"
      "INSERT INTO timeblocks (id, start_slot, end_slot, color, date) VALUES "
      "('late', 30, 31, '#000000', '2020-01-01'), ('early', 2, 3, '#000000', '2030-01-01');");
  auto state = load_all(conn);
  ASSERT_TRUE(state) << state.error();
  std::vector<std::string> projects, tasks, blocks;
  for (const auto& p : state->projects) projects.push_back(p.id);
  for (const auto& t : state->tasks) tasks.push_back(t.id);
  for (const auto& b : state->timeBlocks) blocks.push_back(b.id);
  EXPECT_EQ(projects, (std::vector<std::string>{"project-inbox", "p2", "p3"}));
  // t0, t1 and t2 sit in three different projects, and their sort orders 0, 1 and 2 alone fix this
  // order.
  EXPECT_EQ(tasks, (std::vector<std::string>{"t0", "t1", "t2"}));
  EXPECT_EQ(blocks, (std::vector<std::string>{"early", "late"}));
}

TEST_F(Snapshot, ChecklistsGroupedPerTaskAndDamagedItemsDropped) {
  // Task a's items a2 (sort 5) and a1 (sort 2) are inserted out of order and must come back as a1,
  // a2. Item bad has text in done, so it must vanish from b. The orphan's task 'gone' does not
  // exist, so it is inserted with foreign keys off.
  exec(
      "INSERT INTO tasks (id, project_id, title) VALUES ('a', 'project-inbox', 'A'), "
      "('b', 'project-inbox', 'B');"
      "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES "
      "('a2', 'a', 'x', 0, 5), ('b1', 'b', 'y', 1, 1), ('a1', 'a', 'z', 0, 2), "
      "('bad', 'b', 'w', 'text', 0);"
      "PRAGMA foreign_keys = OFF;"
      "INSERT INTO checklist_items (id, task_id, text) VALUES ('orphan', 'gone', 'o');"
      "PRAGMA foreign_keys = ON;");
  auto tasks = get_all_tasks(conn);
  ASSERT_TRUE(tasks) << tasks.error();
  ASSERT_EQ(tasks->size(), 2u);
  for (const auto& task : *tasks) {
    std::vector<std::string> ids;
    for (const auto& item : task.checklist) ids.push_back(item.id);
    if (task.id == "a") EXPECT_EQ(ids, (std::vector<std::string>{"a1", "a2"}));
    if (task.id == "b") EXPECT_EQ(ids, (std::vector<std::string>{"b1"}));
  }
  // Searching the whole JSON text for the id shows the orphan is attached to no task and is not
  // written anywhere.
  EXPECT_EQ(write_app_state_json(*load_all(conn)).find("orphan"), std::string::npos);
}

// name becomes the test name's suffix through the lambda at the instantiation, and damage is SQL
// run against the store after the task row is in place.
struct DamageCase {
  const char* name;
  const char* damage;
};

class SnapshotDamage : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SnapshotDamage, UnreadableRowFailsTheWholeLoad) {
  exec("INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T');");
  loosen_tasks_table();
  exec(GetParam().damage);
  auto state = load_all(conn);
  ASSERT_FALSE(state);
  // Only the substring is required, so the message may also carry the column or table it came
  // from.
  EXPECT_NE(state.error().find("Invalid column type"), std::string::npos) << state.error();
}

// Each case damages a different list: task tags set to NULL, a real task sort_order, a time block
// whose start_slot is text, and an area title that is a blob. Every one must fail the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotDamage,
    ::testing::Values(
        DamageCase{"task_tags_null", "UPDATE tasks SET tags = NULL"},
        DamageCase{"task_sort_order_real", "UPDATE tasks SET sort_order = 1.5"},
        DamageCase{"timeblock_unreadable",
                   "INSERT INTO timeblocks (id, start_slot, end_slot, color) VALUES ('b', 'x', 1, "
                   "'#000000')"},
        DamageCase{"area_title_blob", "UPDATE areas SET title = x'00'"}),
    [](const auto& info) { return std::string(info.param.name); });

// '[oops' is not valid JSON, yet the task still loads, with an empty tag list and no error.
TEST_F(Snapshot, MalformedTagsLoadAsEmpty) {
  exec(
      "INSERT INTO tasks (id, project_id, title, tags) VALUES ('t', 'project-inbox', 'T', "
      "'[oops')");
  auto state = load_all(conn);
  ASSERT_TRUE(state) << state.error();
  ASSERT_EQ(state->tasks.size(), 1u);
  EXPECT_TRUE(state->tasks[0].tags.empty());
}

}  // namespace
