#include "models/transaction.h"

#include <sqlite3.h>

namespace models {

namespace {

// Each of these runs on every write: kept prepared, they are not parsed again each time.
Result<void> run_kept(db::Connection& conn, std::string_view sql) {
  auto done = db::execute(conn, sql);
  if (!done) return std::unexpected(done.error());
  return {};
}

}  // namespace

Result<void> begin_write_transaction(db::Connection& conn) {
  return run_kept(conn, "BEGIN IMMEDIATE");
}

Result<void> commit_transaction(db::Connection& conn) {
  auto committed = run_kept(conn, "COMMIT");
  if (!committed && sqlite3_get_autocommit(conn.handle) == 0) rollback_transaction(conn);
  return committed;
}

void rollback_transaction(db::Connection& conn) { (void)run_kept(conn, "ROLLBACK"); }

bool in_transaction(db::Connection& conn) { return sqlite3_get_autocommit(conn.handle) == 0; }

}  // namespace models
