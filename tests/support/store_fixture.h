#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "db/bootstrap.h"
#include "db/sqlite.h"
#include "support/temp_dir.h"

namespace testing_support {

// A freshly bootstrapped database (migrated and seeded) in its own temp dir.
struct StoreTest : ::testing::Test {
  TempDir dir;
  db::Connection conn;

  void SetUp() override {
    auto opened = db::init_database(dir.path, db::report_nothing);
    ASSERT_TRUE(opened.has_value()) << opened.error();
    conn = std::move(*opened);
  }

  // Runs SQL that the test relies on; a failure stops the test.
  void exec(const std::string& sql) {
    auto done = db::execute_batch(conn, sql);
    ASSERT_TRUE(done.has_value()) << sql << ": " << done.error();
  }

  // Rebuilds `tasks` without its constraints, as a file written by another program might
  // hold it, so that rows the schema would refuse (a NULL tags column) can be stored.
  void loosen_tasks_table() {
    exec(
        "PRAGMA foreign_keys = OFF;"
        "CREATE TABLE tasks_loose AS SELECT * FROM tasks; DROP TABLE tasks;"
        "ALTER TABLE tasks_loose RENAME TO tasks;"
        "PRAGMA foreign_keys = ON;");
  }

  std::int64_t count(const std::string& sql) { return db::query_integer(conn, sql).value_or(-1); }

  std::string text(const std::string& sql) {
    auto stmt = db::prepare(conn, sql);
    if (!stmt || db::step(*stmt).value_or(db::Step::done) != db::Step::row) return "<no row>";
    auto value = db::column_optional_text(*stmt, 0);
    if (!value) return "<" + value.error() + ">";
    return value->value_or("<null>");
  }
};

}  // namespace testing_support
