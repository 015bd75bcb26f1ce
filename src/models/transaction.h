#pragma once

#include <string>

#include "db/sqlite.h"
#include "models/result.h"

namespace models {

// "BEGIN IMMEDIATE": the write lock is taken now, waiting as long as the connection's busy
// timeout, so that the reads before the write see what it changes.
Result<void> begin_write_transaction(db::Connection& conn);
// "COMMIT"; on failure the transaction is rolled back and the message returned.
Result<void> commit_transaction(db::Connection& conn);
// "ROLLBACK", its own failure ignored: the caller is already reporting an error.
void rollback_transaction(db::Connection& conn);
// Whether a transaction is open on the connection.
bool in_transaction(db::Connection& conn);

// Runs `work(conn)`, which yields a Result, as one write transaction that takes the write lock
// first ("BEGIN IMMEDIATE"), so a second writer waits for the busy timeout instead of being
// refused at once, and nothing another writer does comes between the reads and the writes.
// Commits when `work` yields a value, rolls back when it yields an error; an error of the
// commit rolls back and is the result. Inside an open transaction (an import storing its
// records) `work` runs as part of it, and its caller commits or rolls back.
template <typename Work>
auto in_write_transaction(db::Connection& conn, Work&& work) -> decltype(work(conn)) {
  if (in_transaction(conn)) return work(conn);
  if (auto begun = begin_write_transaction(conn); !begun) return std::unexpected(begun.error());
  auto result = work(conn);
  if (!result) {
    rollback_transaction(conn);
    return result;
  }
  if (auto committed = commit_transaction(conn); !committed) {
    return std::unexpected(committed.error());
  }
  return result;
}

}  // namespace models
