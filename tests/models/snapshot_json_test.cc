#include "models/snapshot_json.h"

#include <gtest/gtest.h>

#include <random>

#include "models/json_writer.h"
#include "models/lists.h"
#include "support/store_fixture.h"

namespace {

using testing_support::StoreTest;

// The snapshot written from the rows must be what the records give, byte for byte, and
// fail with the same message where they fail.
struct SnapshotJsonTest : StoreTest {
  void expect_same_snapshot() {
    const auto records = models::load_all(conn);
    const auto direct = models::read_snapshot_json(conn);
    ASSERT_EQ(records.has_value(), direct.has_value())
        << (records ? direct.error() : records.error());
    if (records) {
      EXPECT_EQ(direct->text, models::write_app_state_json(*records));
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

TEST_F(SnapshotJsonTest, MatchesTheRecordsOnAFreshStore) { expect_same_snapshot(); }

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
  std::mt19937 random(11);
  std::string sql = "INSERT INTO tasks (id, project_id, title, sort_order) VALUES ";
  for (int t = 0; t < 200; ++t) {
    sql += (t ? ", ('t" : "('t") + std::to_string(t) + "', 'project-inbox', 'T', " +
           std::to_string(random() % 20) + ")";
  }
  sql += "; INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES ";
  for (int i = 0; i < 1500; ++i) {
    sql += (i ? ", ('i" : "('i") + std::to_string(i) + "', 't" + std::to_string(random() % 200) +
           "', 'x', " + std::to_string(random() % 2) + ", " + std::to_string(random() % 4) + ")";
  }
  exec(sql);
  expect_same_snapshot();
}

TEST_F(SnapshotJsonTest, ADuplicatedTaskIdGetsItsItemsOnceAsWithRecords) {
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

TEST_P(SnapshotJsonDamage, FailsWithTheSameMessage) {
  exec("INSERT INTO tasks (id, project_id, title) VALUES ('t', 'project-inbox', 'T');");
  loosen_tasks_table();
  exec(GetParam().damage);
  ASSERT_FALSE(models::read_snapshot_json(conn).has_value());
  expect_same_snapshot();
}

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

}  // namespace
