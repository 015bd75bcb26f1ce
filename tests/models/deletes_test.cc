/*
 * Tests delete_task and replace_all_tags against a StoreTest store, reading rows back with count
 * and text. delete_task reports whether a task row was removed; its checklist items and the time
 * blocks tied to its id are removed either way. replace_all_tags swaps the whole tag list for the
 * given entries. It either stores all of them or leaves the former list exactly as it was.
 */
#include "models/deletes.h"

#include <gtest/gtest.h>

#include "models/lists.h"
#include "support/store_fixture.h"

namespace {

using namespace models;
using testing_support::StoreTest;

using DeleteTask = StoreTest;

// b1 and b2 belong to t and must go. b3 of task u and the free block with no task stay. A second
// delete finds no row and returns false.
TEST_F(DeleteTask, RemovesTaskChecklistAndOnlyItsBlocks) {
  exec(
      "INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T'), ('u', "
      "'project-inbox', 'U');"
      "INSERT INTO checklist_items (id, task_id, text) VALUES ('c1', 't', 'a'), ('c2', 't', "
      "'b'), ('c3', 't', 'c');"
      "INSERT INTO timeblocks (id, start_slot, end_slot, color, task_id) VALUES "
      "('b1', 1, 2, '#000000', 't'), ('b2', 3, 4, '#000000', 't'), ('b3', 5, 6, '#000000', "
      "'u'), ('free', 7, 8, '#000000', NULL);");
  auto removed = delete_task(conn, "t");
  ASSERT_TRUE(removed) << removed.error();
  EXPECT_TRUE(*removed);
  EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM checklist_items"), 0);
  EXPECT_EQ(text("SELECT group_concat(id, ',') FROM (SELECT id FROM timeblocks ORDER BY id)"),
            "b3,free");

  auto again = delete_task(conn, "t");
  ASSERT_TRUE(again);
  EXPECT_FALSE(*again);
}

// No task with id gone exists, so the result is false. The block pointing at that id is still
// deleted.
TEST_F(DeleteTask, ClearsBlocksOfATaskAlreadyGone) {
  exec(
      "INSERT INTO timeblocks (id, start_slot, end_slot, color, task_id) VALUES ('b', 1, 2, "
      "'#000000', 'gone')");
  auto removed = delete_task(conn, "gone");
  ASSERT_TRUE(removed);
  EXPECT_FALSE(*removed);
  EXPECT_EQ(count("SELECT COUNT(*) FROM timeblocks"), 0);
}

// entries turns a JSON array into the vector that replace_all_tags takes. stored renders each tag
// as label:color:order in sort order, so one string shows the whole table.
struct ReplaceTags : StoreTest {
  std::vector<Json> entries(const char* json) {
    auto parsed = Json::parse(json);
    return {parsed.begin(), parsed.end()};
  }
  std::string stored() {
    return text(
        "SELECT group_concat(label || ':' || color || ':' || sort_order, ' ') FROM "
        "(SELECT * FROM tag_definitions ORDER BY sort_order)");
  }
};

// Position in the list sets the order, so the given 9 becomes 0. Given ids are kept, a missing id
// gets a fresh 36-character one, and a missing colour becomes #9c9c9c. The bare 17 is not an
// object but is still stored, as a tag with an empty label.
TEST_F(ReplaceTags, OrderOfTheListGivesSortOrderAndIdsAreKept) {
  auto tags = replace_all_tags(
      conn, entries(R"([{"id":"u","label":"urgent","color":"#ff0000","sortOrder":9},
                        {"id":"w","label":"waiting"},
                        {"label":"focus","color":"#00ff00"}, 17])"));
  ASSERT_TRUE(tags) << tags.error();
  ASSERT_EQ(tags->size(), 4u);
  EXPECT_EQ((*tags)[0].id, "u");
  EXPECT_EQ((*tags)[0].sortOrder, 0);
  EXPECT_EQ((*tags)[1].id, "w");
  EXPECT_EQ((*tags)[1].color, "#9c9c9c");
  EXPECT_EQ((*tags)[2].id.size(), 36u);
  EXPECT_EQ((*tags)[3].label, "");
  EXPECT_EQ(stored(), "urgent:#ff0000:0 waiting:#9c9c9c:1 focus:#00ff00:2 :#9c9c9c:3");
}

TEST_F(ReplaceTags, EmptyListRemovesEveryTag) {
  auto tags = replace_all_tags(conn, {});
  ASSERT_TRUE(tags);
  EXPECT_TRUE(tags->empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM tag_definitions"), 0);
}

struct RollbackCase {
  const char* name;
  const char* entries;
  const char* error;
};

class ReplaceTagsRollback : public ReplaceTags,
                            public ::testing::WithParamInterface<RollbackCase> {};

// The snapshot includes created_at. So the former rows must come back as they were, not as equal
// rows made afresh.
TEST_P(ReplaceTagsRollback, LeavesTheFormerListExactly) {
  const std::string before = text(
      "SELECT group_concat(id || label || color || sort_order || created_at, ',') FROM "
      "tag_definitions");
  auto tags = replace_all_tags(conn, entries(GetParam().entries));
  ASSERT_FALSE(tags);
  EXPECT_EQ(tags.error(), GetParam().error);
  EXPECT_EQ(text("SELECT group_concat(id || label || color || sort_order || created_at, ',') FROM "
                 "tag_definitions"),
            before);
}

// Two entries without a label both get the empty label, so they collide just like a repeated
// label. The lambda names each case by its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceTagsRollback,
    ::testing::Values(RollbackCase{"duplicate_label", R"([{"label":"home"},{"label":"home"}])",
                                   "UNIQUE constraint failed: tag_definitions.label"},
                      RollbackCase{"two_without_label", R"([{"color":"#000000"},{}])",
                                   "UNIQUE constraint failed: tag_definitions.label"},
                      RollbackCase{"repeated_id",
                                   R"([{"id":"x","label":"a"},{"id":"x","label":"b"}])",
                                   "UNIQUE constraint failed: tag_definitions.id"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tasks hold their labels as text. Replacing the tag list therefore leaves the task's urgent label
// in place, though no tag definition carries it any more.
TEST_F(ReplaceTags, TasksKeepTheirLabels) {
  exec(
      "INSERT INTO tasks (id, project_id, title, tags) VALUES ('t', 'project-inbox', 'T', "
      "'[\"urgent\"]')");
  ASSERT_TRUE(replace_all_tags(conn, entries(R"([{"label":"other"}])")));
  EXPECT_EQ(text("SELECT tags FROM tasks"), R"(["urgent"])");
}

}  // namespace
