/*
 * Tests the thin SQLite wrapper. Column readers fail unless the value has their storage class, and
 * text must be valid UTF-8. It also checks execute's change count and SQLite's own error message,
 * and the layout of new_uuid. Each test gets its own in-memory database from memory_db.
 */
#include "db/sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/uuid.h"

namespace {

// Each ":memory:" open gives a separate, empty database, so tests share nothing.
db::Connection memory_db() {
  auto conn = db::open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  EXPECT_TRUE(conn.has_value());
  return std::move(*conn);
}

TEST(ColumnReaders, AcceptOnlyTheirStorageClass) {
  auto conn = memory_db();
  auto stmt = db::prepare(conn, "SELECT 'x', NULL, 42, 1.5, x'00', 0, -3");
  ASSERT_TRUE(stmt.has_value());
  ASSERT_EQ(db::step(*stmt).value(), db::Step::row);

  EXPECT_EQ(db::column_text(*stmt, 0).value(), "x");
  // NULL is not text. column_text refuses it, and column_optional_text maps it to nullopt but
  // still refuses an integer.
  EXPECT_FALSE(db::column_text(*stmt, 1).has_value());
  EXPECT_FALSE(db::column_text(*stmt, 2).has_value());
  EXPECT_FALSE(db::column_text(*stmt, 4).has_value());

  EXPECT_EQ(db::column_optional_text(*stmt, 1).value(), std::nullopt);
  EXPECT_FALSE(db::column_optional_text(*stmt, 2).has_value());

  EXPECT_EQ(db::column_integer(*stmt, 2).value(), 42);
  EXPECT_FALSE(db::column_integer(*stmt, 0).has_value());
  EXPECT_FALSE(db::column_integer(*stmt, 1).has_value());
  EXPECT_FALSE(db::column_integer(*stmt, 3).has_value());

  // column_bool reads integers: 0 reads false and -3 reads true, so a negative value counts as
  // true.
  EXPECT_FALSE(db::column_bool(*stmt, 5).value());
  EXPECT_TRUE(db::column_bool(*stmt, 6).value());
}

TEST(ColumnReaders, RejectInvalidUtf8Text) {
  auto conn = memory_db();
  // The cast yields a value that is not valid UTF-8, and column_text must refuse it rather than
  // pass it on.
  auto stmt = db::prepare(conn, "SELECT CAST(x'C328' AS TEXT)");
  ASSERT_TRUE(stmt.has_value());
  ASSERT_EQ(db::step(*stmt).value(), db::Step::row);
  EXPECT_FALSE(db::column_text(*stmt, 0).has_value());
}

TEST(Execute, ReportsSqliteMessageAndChanges) {
  auto conn = memory_db();
  ASSERT_TRUE(db::execute_batch(conn, "CREATE TABLE t (id TEXT PRIMARY KEY)").has_value());
  EXPECT_EQ(db::execute(conn, "INSERT INTO t VALUES (?1)", {std::string("a")}).value(), 1);
  auto duplicate = db::execute(conn, "INSERT INTO t VALUES (?1)", {std::string("a")});
  ASSERT_FALSE(duplicate.has_value());
  EXPECT_EQ(duplicate.error(), "UNIQUE constraint failed: t.id");
  // A statement that matches no row succeeds with 0 changes and is not an error.
  EXPECT_EQ(db::execute(conn, "DELETE FROM t WHERE id = ?1", {std::string("b")}).value(), 0);
}

TEST(Uuid, IsLowerCaseVersion4) {
  const std::string id = db::new_uuid();
  ASSERT_EQ(id.size(), 36u);
  for (std::size_t i = 0; i < id.size(); ++i) {
    // Positions 8, 13, 18 and 23 are the hyphens of the 8-4-4-4-12 layout. Index 14 holds the
    // version digit and index 19 the variant digit, which is one of 8, 9, a or b.
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(id[i], '-');
    } else {
      EXPECT_TRUE((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f')) << id;
    }
  }
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
  EXPECT_NE(db::new_uuid(), id);
}

}  // namespace
