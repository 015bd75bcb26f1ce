/*
 * Holds read_snapshot_json, which writes the whole app state as one JSON text, to two references.
 * SnapshotJsonTest compares it byte for byte with snapshot_from_records, which reads each list
 * through the row mappers and serializes the records one by one. When either side fails, both must
 * fail with the same message. This comparison runs on a fresh store, on edge rows, on many
 * shuffled checklist items, on a duplicated task id and on damaged tables. The Snapshot tests
 * parse the text with nlohmann::json and repeat the load_all checks, so both readers are held to
 * the same contents, order and damage rules.
 */
#include "models/snapshot_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "models/json_writer.h"
#include "models/lists.h"
#include "models/snapshot_oracle.h"
#include "support/store_fixture.h"

namespace {

using testing_support::StoreTest;

// The snapshot written from the rows must be what the records give, byte for byte, and
// fail with the same message where they fail.
struct SnapshotJsonTest : StoreTest {
  // Success must match first. Then either the full text must be equal, or the two error messages
  // must be identical.
  void expect_same_snapshot() {
    const auto records = testing_support::snapshot_from_records(conn);
    const auto direct = models::read_snapshot_json(conn);
    ASSERT_EQ(records.has_value(), direct.has_value())
        << (records ? direct.error() : records.error());
    if (records) {
      EXPECT_EQ(direct->text, *records);
    } else {
      EXPECT_EQ(direct.error(), records.error());
    }
  }
};

// Rows that every list holds: optional columns set and absent, texts that need escapes,
// tags of every shape, checklist items with equal sort orders, damaged and orphaned items.
constexpr const char* EDGE_ROWS =
    "INSERT INTO areas (id, title, color, collapsed, sort_order, description) VALUES "
    "('a1', 'Quote \" and \\ slash', 'teal', 1, 2, 'Line\nbreak\ttab'), "
    "('a2', 'caf\xC3\xA9 \xF0\x9F\x98\x80', 'slate', 0, -1, NULL);"
    "INSERT INTO projects (id, area_id, title, color, sort_order, archived, description) VALUES "
    "('p1', 'a1', 'P1', 'amber', 1, 1, 'About'), ('p2', 'a2', 'P2', 'teal', 1, 0, NULL);"
    "INSERT INTO headings (id, project_id, title, sort_order) VALUES ('h1', 'p1', 'H', 0), "
    "('h2', 'p1', 'H2', 0);"
    "INSERT INTO tasks (id, project_id, heading_id, title, status, \"when\", deadline, start, "
    "\"end\", notes, tags, sort_order, recurring) VALUES "
    "('t1', 'p1', 'h1', 'All set', 'paused', 'Today', '2026-01-02', '2026-01-01', "
    "'2026-01-03', 'N\x01' || char(31), '[\"urgent\",\"focus\"]', 3, 'weekly'), "
    "('t2', 'p1', NULL, 'Spaced tags', 'open', NULL, NULL, NULL, NULL, NULL, "
    "' [ \"a\" , \"b\" ] ', 3, NULL), "
    "('t3', 'p2', NULL, 'Escaped tag', 'open', NULL, NULL, NULL, NULL, '', "
    "'[\"q\\\"uote\",\"\\u00e9\"]', 1, NULL), "
    "('t4', 'p2', NULL, 'Malformed tags', 'completed', NULL, NULL, NULL, NULL, NULL, '[oops', "
    "-5, NULL), "
    "('t5', 'p2', NULL, 'Mixed tags', 'cancelled', NULL, NULL, NULL, NULL, NULL, '[1,\"a\"]', "
    "0, NULL), "
    "('t6', 'p2', NULL, 'Object tags', 'in_progress', NULL, NULL, NULL, NULL, NULL, '{}', 0, "
    "NULL), "
    "('t7', 'p2', NULL, 'No items', 'open', NULL, NULL, NULL, NULL, NULL, '[]', 0, NULL);"
    "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES "
    "('c3', 't1', 'third', 0, 5), ('c1', 't1', 'first', 1, 1), ('c2a', 't1', 'tie a', 0, 2), "
    "('c2b', 't1', 'tie b', 1, 2), ('c0', 't1', 'negative', 0, -4), "
    "('d1', 't2', 'x\"y', 7, 0), ('d2', 't2', 'same order', 0, 0), "
    "('bad-done', 't3', 'w', 'text', 0), ('bad-text', 't3', x'00', 0, 0), "
    "('ok', 't3', 'kept', 0, 9), ('text-order', 't3', 'z', 0, 'later'), ('real-order', 't3', 'r', "
    "0, 8.5);"
    "PRAGMA foreign_keys = OFF;"
    "INSERT INTO checklist_items (id, task_id, text) VALUES ('orphan', 'gone', 'o'), "
    "('number-task', 5, 'n');"
    "PRAGMA foreign_keys = ON;"
    "INSERT INTO timeblocks (id, title, start_slot, end_slot, color, task_id, date) VALUES "
    "('b2', 'Late', 30, 31, '#000000', 't1', '2026-01-01'), "
    "('b1', 'Early', 2, 3, '#111111', NULL, NULL);";

// On a fresh store both paths must give the same text, holding only the seeded rows.
TEST_F(SnapshotJsonTest, MatchesTheRecordsOnAFreshStore) { expect_same_snapshot(); }

// t1's items have sort orders -4, 1, 2, 2 and 5. The two items that tie on 2 must come out as c2a
// before c2b, the order they were inserted in.
TEST_F(SnapshotJsonTest, MatchesTheRecordsOnEveryEdgeOfEveryList) {
  exec(EDGE_ROWS);
  expect_same_snapshot();
  const auto direct = models::read_snapshot_json(conn);
  ASSERT_TRUE(direct.has_value());
  // The checklist order itself, so that a change on both paths does not pass unseen.
  EXPECT_NE(direct->text.find(R"("checklist":[{"id":"c0","text":"negative","done":false},)"
                              R"({"id":"c1","text":"first","done":true},)"
                              R"({"id":"c2a","text":"tie a","done":false},)"
                              R"({"id":"c2b","text":"tie b","done":true},)"
                              R"({"id":"c3","text":"third","done":false}])"),
            std::string::npos)
      << direct->text;
}

TEST_F(SnapshotJsonTest, MatchesTheRecordsOnManyTasksWithShuffledItems) {
  // A fixed seed makes the rows the same on every run. 200 tasks take sort orders 0 to 19, and
  // 1500 items are spread at random over them with sort orders 0 to 3. Many items tie within a
  // task and many tasks share an order, and both paths must still agree.
  std::mt19937 random(11);
  std::string sql = "INSERT INTO tasks (id, project_id, title, sort_order) VALUES ";
  for (int t = 0; t < 200; ++t) {
    // Only the first tuple is written without a leading comma.
    sql += (t ? ", ('t" : "('t") + std::to_string(t) + "', 'project-inbox', 'T', " +
           std::to_string(random() % 20) + ")";
  }
  sql += "; INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES ";
  for (int i = 0; i < 1500; ++i) {
    // The task id is drawn from 0 to 199, so every item names one of the tasks inserted above.
    sql += (i ? ", ('i" : "('i") + std::to_string(i) + "', 't" + std::to_string(random() % 200) +
           "', 'x', " + std::to_string(random() % 2) + ", " + std::to_string(random() % 4) + ")";
  }
  exec(sql);
  expect_same_snapshot();
}

TEST_F(SnapshotJsonTest, ADuplicatedTaskIdGetsItsItemsOnceAsWithRecords) {
  // Task 't' with item 'i' is inserted normally. After loosening, a second 't' with sort order 0
  // is added, so it is listed first. As in the records, where the first mapped task takes the
  // items and erases them from the map, only that task may carry 'i' and the other gets an empty
  // checklist.
  exec(
      "INSERT INTO tasks (id, project_id, title, sort_order) VALUES ('t', 'project-inbox', 'A', "
      "1);"
      "INSERT INTO checklist_items (id, task_id, text) VALUES ('i', 't', 'x');");
  loosen_tasks_table();
  exec(
      "INSERT INTO tasks (id, project_id, title, sort_order, tags, status) VALUES "
      "('t', 'project-inbox', 'B', 0, '[]', 'open')");
  expect_same_snapshot();
}

struct DamageCase {
  const char* name;
  const char* damage;
};

class SnapshotJsonDamage : public SnapshotJsonTest,
                           public ::testing::WithParamInterface<DamageCase> {};

// Each damage must make read_snapshot_json fail, and then fail with the same message as the
// records.
TEST_P(SnapshotJsonDamage, FailsWithTheSameMessage) {
  exec("INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T');");
  loosen_tasks_table();
  exec(GetParam().damage);
  // Without this check, a damage that both paths silently accept would still pass the comparison
  // below.
  ASSERT_FALSE(models::read_snapshot_json(conn).has_value());
  expect_same_snapshot();
}

// Twelve cases spread over every list. The last two drop a table, so a prepare fails rather than a
// column read.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotJsonDamage,
    ::testing::Values(
        DamageCase{"task_tags_null", "UPDATE tasks SET tags = NULL"},
        DamageCase{"task_sort_order_real", "UPDATE tasks SET sort_order = 1.5"},
        DamageCase{"task_title_and_notes", "UPDATE tasks SET notes = 4, title = x'00'"},
        DamageCase{"task_heading_invalid_utf8",
                   "UPDATE tasks SET heading_id = CAST(x'C328' AS TEXT)"},
        DamageCase{"task_recurring_blob", "UPDATE tasks SET recurring = x'03'"},
        DamageCase{"project_archived_text", "UPDATE projects SET archived = 'yes'"},
        DamageCase{"heading_sort_order_text",
                   "INSERT INTO headings (id, project_id, title, sort_order) VALUES ('h', "
                   "'project-inbox', 'H', 'x')"},
        DamageCase{"tag_color_blob", "UPDATE tag_definitions SET color = x'01'"},
        DamageCase{"timeblock_unreadable",
                   "INSERT INTO timeblocks (id, start_slot, end_slot, color) VALUES ('b', 'x', 1, "
                   "'#000000')"},
        DamageCase{"area_title_blob", "UPDATE areas SET title = x'00'"},
        DamageCase{"tasks_table_gone", "DROP TABLE tasks"},
        DamageCase{"checklist_table_gone", "DROP TABLE checklist_items"}),
    [](const auto& info) { return std::string(info.param.name); });

// The snapshot's own contents, read from its JSON text as the page reads it.
struct Snapshot : StoreTest {
  // A failed read records a test failure with its error and returns a null json instead of parsing
  // text.
  nlohmann::json read() {
    auto snapshot = models::read_snapshot_json(conn);
    EXPECT_TRUE(snapshot) << snapshot.error();
    return snapshot ? nlohmann::json::parse(snapshot->text) : nlohmann::json();
  }
  // Collects each record's id in list order, for comparison against an expected order.
  static std::vector<std::string> ids(const nlohmann::json& list) {
    std::vector<std::string> found;
    for (const auto& record : list) found.push_back(record["id"]);
    return found;
  }
};

// Repeats the fresh-store check through the parsed JSON. The exact text is then compared, with the
// tags member produced from get_all_tags and serialize.
TEST_F(Snapshot, FreshStoreHoldsInboxAndDefaultTags) {
  const nlohmann::json state = read();
  ASSERT_EQ(state["areas"].size(), 1u);
  ASSERT_EQ(state["projects"].size(), 1u);
  ASSERT_EQ(state["tagDefinitions"].size(), 4u);
  std::vector<std::string> labels;
  for (const auto& tag : state["tagDefinitions"]) labels.push_back(tag["label"]);
  EXPECT_EQ(labels, (std::vector<std::string>{"urgent", "important", "focus", "waiting"}));

  auto tags = models::get_all_tags(conn);
  ASSERT_TRUE(tags) << tags.error();
  std::string tags_json;
  models::serialize(tags_json, *tags);
  EXPECT_EQ(
      models::read_snapshot_json(conn)->text,
      R"({"areas":[{"id":"area-inbox","title":"Inbox","color":"slate","collapsed":false,"sortOrder":0}],)"
      R"("projects":[{"id":"project-inbox","areaId":"area-inbox","title":"Inbox","color":"slate","sortOrder":0,"archived":false}],)"
      R"("headings":[],"tasks":[],"tagDefinitions":)" +
          tags_json + R"(,"timeBlocks":[]})");
}

TEST_F(Snapshot, HasAllMembersEvenWhenEmpty) {
  // Only areas and tags are cleared, yet projects also come back empty, so deleting the area takes
  // its project with it. All six members must still appear, each as an empty array.
  exec("DELETE FROM tag_definitions; DELETE FROM areas;");
  EXPECT_EQ(
      models::read_snapshot_json(conn)->text,
      R"({"areas":[],"projects":[],"headings":[],"tasks":[],"tagDefinitions":[],"timeBlocks":[]})");
}

// Same ordering as with load_all: projects and tasks by sort_order across their parents, and
// blocks by start_slot with their dates reversed.
TEST_F(Snapshot, OrdersBySortOrderAcrossParentsAndBlocksByStartSlot) {
  exec(
      "INSERT INTO areas (id, title, sort_order) VALUES ('a2', 'A2', 1);"
      "INSERT INTO projects (id, area_id, title, sort_order) VALUES ('p2', 'a2', 'P2', 1), "
      "('p3', 'area-inbox', 'P3', 2);"
      "INSERT INTO tasks (id, project_id, title, sort_order) VALUES ('t2', 'p3', 'T2', 2), "
      "('t0', 'p2', 'T0', 0), ('t1', 'project-inbox', 'T1', 1);"
      "INSERT INTO timeblocks (id, start_slot, end_slot, color, date) VALUES "
      "('late', 30, 31, '#000000', '2020-01-01'), ('early', 2, 3, '#000000', '2030-01-01');");
  const nlohmann::json state = read();
  EXPECT_EQ(ids(state["projects"]), (std::vector<std::string>{"project-inbox", "p2", "p3"}));
  EXPECT_EQ(ids(state["tasks"]), (std::vector<std::string>{"t0", "t1", "t2"}));
  EXPECT_EQ(ids(state["timeBlocks"]), (std::vector<std::string>{"early", "late"}));
}

TEST_F(Snapshot, ChecklistsGroupedPerTaskAndDamagedItemsDropped) {
  // Same rows as the load_all case: a's items out of order, an item with text in done, and an
  // orphan inserted with foreign keys off.
  exec(
      "INSERT INTO tasks (id, project_id, title) VALUES ('a', 'project-inbox', 'A'), "
      "('b', 'project-inbox', 'B');"
      "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES "
      "('a2', 'a', 'x', 0, 5), ('b1', 'b', 'y', 1, 1), ('a1', 'a', 'z', 0, 2), "
      "('bad', 'b', 'w', 'text', 0);"
      "PRAGMA foreign_keys = OFF;"
      "INSERT INTO checklist_items (id, task_id, text) VALUES ('orphan', 'gone', 'o');"
      "PRAGMA foreign_keys = ON;");
  const nlohmann::json state = read();
  ASSERT_EQ(state["tasks"].size(), 2u);
  for (const auto& task : state["tasks"]) {
    if (task["id"] == "a") {
      EXPECT_EQ(ids(task["checklist"]), (std::vector<std::string>{"a1", "a2"}));
    }
    if (task["id"] == "b") {
      EXPECT_EQ(ids(task["checklist"]), (std::vector<std::string>{"b1"}));
    }
  }
  // The parsed JSON is dumped back to text, so the orphan's id must appear nowhere in it.
  EXPECT_EQ(state.dump().find("orphan"), std::string::npos);
}

// Runs the same four damage cases as load_all, so the direct writer must report "Invalid column
// type" too.
class SnapshotDamage : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SnapshotDamage, UnreadableRowFailsTheWholeLoad) {
  exec("INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T');");
  loosen_tasks_table();
  exec(GetParam().damage);
  auto state = models::read_snapshot_json(conn);
  ASSERT_FALSE(state);
  EXPECT_NE(state.error().find("Invalid column type"), std::string::npos) << state.error();
}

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

TEST_F(Snapshot, MalformedTagsLoadAsEmpty) {
  exec(
      "INSERT INTO tasks (id, project_id, title, tags) VALUES ('t', 'project-inbox', 'T', "
      "'[oops')");
  const nlohmann::json state = read();
  ASSERT_EQ(state["tasks"].size(), 1u);
  // The tags member is still present and is an empty array.
  EXPECT_TRUE(state["tasks"][0]["tags"].empty());
}

}  // namespace
