#include "models/transaction.h"

#include <sqlite3.h>

namespace models {

Result<void> begin_transaction(db::Connection& conn) {
  return db::execute_batch(conn, "BEGIN DEFERRED");
}

Result<void> begin_write_transaction(db::Connection& conn) {
  auto begun = db::execute(conn, "BEGIN IMMEDIATE");
  if (!begun) return std::unexpected(begun.error());
  return {};
}

Result<void> commit_transaction(db::Connection& conn) {
  auto committed = db::execute_batch(conn, "COMMIT");
  if (!committed && sqlite3_get_autocommit(conn.handle) == 0) rollback_transaction(conn);
  return committed;
}

void rollback_transaction(db::Connection& conn) { (void)db::execute_batch(conn, "ROLLBACK"); }

}  // namespace models
