/*
 * Tests the fault-injecting file layer that SQLite runs through. Each test starts from a WAL
 * database holding one row. Tests count reads, writes and syncs for each kind of file, arm a fault
 * at the nth matching operation, and check the error text SQLite reports. They also check that
 * clearing the fault restores normal access. Faults and counters are shared state, so both SetUp
 * and TearDown clear them.
 */
#include "support/fault_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "db/sqlite.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Fault;
using testing_support::FaultFiles;
using testing_support::FaultOperation;

constexpr int OPEN_FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

struct FaultVfs : ::testing::Test {
  testing_support::TempDir dir;
  fs::path file = dir.path / "faults.db";

  void SetUp() override {
    testing_support::install_fault_vfs();
    testing_support::clear_faults();
    auto conn = db::open_connection(file.string(), OPEN_FLAGS);
    ASSERT_TRUE(conn.has_value()) << conn.error();
    // The TRUNCATE checkpoint moves the row into the database file and empties the log, so later
    // queries read the database file itself.
    ASSERT_TRUE(db::execute_batch(*conn,
                                  "PRAGMA journal_mode = WAL; CREATE TABLE t (v TEXT);"
                                  "INSERT INTO t VALUES ('kept');"
                                  "PRAGMA wal_checkpoint(TRUNCATE);"));
  }
  void TearDown() override { testing_support::clear_faults(); }

  // A fresh connection on every call keeps each query cold, so it re-reads its pages from the
  // file; the first failing step's message becomes the error.
  std::expected<std::string, std::string> read_value() {
    auto conn = db::open_connection(file.string(), OPEN_FLAGS);
    if (!conn) return std::unexpected(conn.error());
    auto stmt = db::prepare(*conn, "SELECT v FROM t");
    if (!stmt) return std::unexpected(stmt.error());
    auto stepped = db::step(*stmt);
    if (!stepped) return std::unexpected(stepped.error());
    return db::column_text(*stmt, 0);
  }
};

TEST_F(FaultVfs, CountsTheDatabaseFilesReadsAndPassesThemOn) {
  EXPECT_EQ(read_value(), "kept");
  EXPECT_GT(testing_support::operation_count(FaultOperation::read), 0);
  EXPECT_EQ(testing_support::faults_injected(), 0);
}

// Each read of a cold query failing in turn: the query fails while the fault is there,
// and a transient one leaves the next query whole.
TEST_F(FaultVfs, TheNamedReadFailsOnceOrForGood) {
  (void)read_value();
  // clear_faults also resets the counters, as the count below comes from one query alone and must
  // match a second, separate query.
  testing_support::clear_faults();
  (void)read_value();
  const int reads = testing_support::operation_count(FaultOperation::read);
  testing_support::clear_faults();
  (void)read_value();
  ASSERT_EQ(testing_support::operation_count(FaultOperation::read), reads);
  ASSERT_GT(reads, 0);
  // With reads = 3, faults are armed at reads 1, 2 and 3 in turn; each fires once, and the next
  // query succeeds.
  for (int at = 1; at <= reads; ++at) {
    testing_support::set_fault({FaultOperation::read, FaultFiles::database, at});
    EXPECT_EQ(read_value(), std::unexpected(std::string("disk I/O error"))) << "read " << at;
    EXPECT_EQ(testing_support::faults_injected(), 1) << "read " << at;
    EXPECT_EQ(read_value(), "kept") << "after read " << at;
  }
  // The true field keeps the fault firing on every matching read until cleared, so both queries
  // fail.
  testing_support::set_fault({FaultOperation::read, FaultFiles::database, 1, true});
  EXPECT_FALSE(read_value().has_value());
  EXPECT_FALSE(read_value().has_value());
  testing_support::clear_faults();
  EXPECT_EQ(read_value(), "kept");
}

TEST_F(FaultVfs, AWriteOrSyncOfTheLogFailsWithTheErrorGiven) {
  auto conn = db::open_connection(file.string(), OPEN_FLAGS);
  ASSERT_TRUE(conn.has_value()) << conn.error();
  // The last field sets the error code returned, which SQLite reports as its own message instead
  // of the generic I/O error.
  testing_support::set_fault({FaultOperation::write, FaultFiles::log, 1, false, SQLITE_FULL});
  EXPECT_EQ(db::execute_batch(*conn, "INSERT INTO t VALUES ('full')"),
            std::unexpected(std::string("database or disk is full")));
  testing_support::set_fault({FaultOperation::sync, FaultFiles::either, 1});
  EXPECT_EQ(db::execute_batch(*conn, "INSERT INTO t VALUES ('unsynced')"),
            std::unexpected(std::string("disk I/O error")));
  EXPECT_EQ(testing_support::operation_count(FaultOperation::sync, FaultFiles::either), 1);
  testing_support::clear_faults();
  EXPECT_TRUE(db::execute_batch(*conn, "INSERT INTO t VALUES ('stored')"));
  // In WAL mode a commit writes only to the log until a checkpoint, so the database file gets no
  // writes.
  EXPECT_GT(testing_support::operation_count(FaultOperation::write, FaultFiles::log), 0);
  EXPECT_EQ(testing_support::operation_count(FaultOperation::write, FaultFiles::database), 0);
}

}  // namespace
