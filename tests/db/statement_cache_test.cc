/*
 * Tests the per-connection statement cache behind db::prepare. A statement handed back on
 * destruction is reset and unbound, and statements in use at once are separate handles. The idle
 * list holds at most StatementCache::CAPACITY entries and drops the least recently used. Kept
 * statements outlive errors and schema changes, and a statement stays usable after its connection
 * moves or closes. Tests inspect conn.statements->idle and call take_statement directly.
 */
#include "db/statement_cache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/sqlite.h"

namespace {

struct StatementCacheTest : ::testing::Test {
  db::Connection conn;

  void SetUp() override {
    auto opened = db::open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(opened.has_value());
    conn = std::move(*opened);
    ASSERT_TRUE(db::execute_batch(conn, "CREATE TABLE t (id TEXT PRIMARY KEY, n INTEGER)"));
  }

  // Prepares a statement and lets it go at once, returning its raw handle. By the time the caller
  // compares the pointer, the statement has gone back to the cache.
  sqlite3_stmt* handle_of(std::string_view sql) {
    auto stmt = db::prepare(conn, sql);
    EXPECT_TRUE(stmt.has_value());
    return stmt ? stmt->handle : nullptr;
  }
};

TEST_F(StatementCacheTest, AStatementComesBackResetAndUnbound) {
  const char* sql = "SELECT ?1 UNION ALL SELECT 2";
  sqlite3_stmt* first_handle = nullptr;
  {
    auto stmt = db::prepare(conn, sql);
    ASSERT_TRUE(stmt.has_value());
    first_handle = stmt->handle;
    ASSERT_TRUE(db::bind_all(*stmt, {std::int64_t{7}}));
    ASSERT_EQ(db::step(*stmt).value(), db::Step::row);  // left in the middle of its rows
  }
  auto again = db::prepare(conn, sql);
  ASSERT_TRUE(again.has_value());
  // The same text gives back the same handle, so the statement was kept rather than finalized.
  EXPECT_EQ(again->handle, first_handle);
  ASSERT_EQ(db::step(*again).value(), db::Step::row);
  EXPECT_EQ(sqlite3_column_type(again->handle, 0), SQLITE_NULL);  // the 7 is gone
  ASSERT_EQ(db::step(*again).value(), db::Step::row);
  EXPECT_EQ(db::column_integer(*again, 0).value(), 2);
  EXPECT_EQ(db::step(*again).value(), db::Step::done);
}

TEST_F(StatementCacheTest, StatementsInUseAtOnceAreDistinctAndOneOfThemIsKept) {
  const char* sql = "SELECT n FROM t";
  {
    auto a = db::prepare(conn, sql);
    auto b = db::prepare(conn, sql);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->handle, b->handle);
  }
  // Two live statements with one text were separate, but only one of them stays idle afterwards.
  EXPECT_EQ(conn.statements->idle.size(), 1u);
}

TEST_F(StatementCacheTest, AFullCacheLetsItsLeastRecentlyUsedStatementGo) {
  const auto text_of = [](std::size_t i) { return "SELECT " + std::to_string(i); };
  sqlite3_stmt* oldest = handle_of(text_of(0));
  handle_of(text_of(1));
  // Fills the idle list with texts 0 to CAPACITY-1, with text 0 the oldest.
  for (std::size_t i = 2; i < db::StatementCache::CAPACITY; ++i) handle_of(text_of(i));
  EXPECT_EQ(handle_of(text_of(0)), oldest);  // used again: now the most recent
  // Using text 0 again made text 1 the least recently used. With CAPACITY n, the order from oldest
  // to newest is 1, 2, ..., n-1, 0, so adding text n evicts text 1, as the nullptr from
  // take_statement shows.
  handle_of(text_of(db::StatementCache::CAPACITY));
  EXPECT_EQ(conn.statements->idle.size(), db::StatementCache::CAPACITY);
  EXPECT_EQ(db::take_statement(*conn.statements, text_of(1)), nullptr);
  EXPECT_EQ(handle_of(text_of(0)), oldest);
}

TEST_F(StatementCacheTest, AKeptStatementFollowsSchemaChangesAndOutlivesItsErrors) {
  ASSERT_TRUE(db::execute(conn, "INSERT INTO t (id, n) VALUES (?1, ?2)",
                          {std::string("a"), std::int64_t{1}}));
  auto duplicate = db::execute(conn, "INSERT INTO t (id, n) VALUES (?1, ?2)",
                               {std::string("a"), std::int64_t{2}});
  ASSERT_FALSE(duplicate.has_value());
  EXPECT_EQ(duplicate.error(), "UNIQUE constraint failed: t.id");
  // After the constraint failure, the same cached INSERT runs again and succeeds, so the error
  // does not stay attached to it.
  EXPECT_EQ(db::execute(conn, "INSERT INTO t (id, n) VALUES (?1, ?2)",
                        {std::string("b"), std::int64_t{2}})
                .value(),
            1);

  EXPECT_EQ(db::query_integer(conn, "SELECT COUNT(*) FROM t"), 2);
  // Dropping and recreating t with an extra column changes the schema under the kept COUNT
  // statement, which still returns the new row count.
  ASSERT_TRUE(db::execute_batch(conn,
                                "DROP TABLE t; CREATE TABLE t (id TEXT, n INTEGER, m);"
                                "INSERT INTO t VALUES ('x', 1, 2)"));
  EXPECT_EQ(db::query_integer(conn, "SELECT COUNT(*) FROM t"), 1);
  // Made anew by that step, the statement is still found by its text.
  sqlite3_stmt* remade = handle_of("SELECT COUNT(*) FROM t");
  EXPECT_EQ(handle_of("SELECT COUNT(*) FROM t"), remade);
}

TEST_F(StatementCacheTest, StatementsStaySafeWhenTheConnectionMovesOrCloses) {
  auto held = db::prepare(conn, "SELECT n FROM t");
  ASSERT_TRUE(held.has_value());
  db::Connection moved = std::move(conn);
  sqlite3_stmt* handle = held->handle;
  // Reassigning held releases the first statement into the cache that now belongs to moved, so the
  // cache follows its connection on move.
  held = db::prepare(moved, "SELECT id FROM t");  // the first goes back to the moved cache
  ASSERT_TRUE(held.has_value());
  // Taking the handle removes it from the idle list, so finalizing it here leaves the cache
  // nothing to finalize.
  EXPECT_EQ(db::take_statement(*moved.statements, "SELECT n FROM t"), handle);
  sqlite3_finalize(handle);
  { db::Connection closing = std::move(moved); }
  EXPECT_EQ(held->cache.lock(), nullptr);  // finalized by itself from now on
}

}  // namespace
