#pragma once

#include <string>

#include "db/sqlite.h"
#include "models/result.h"

namespace models {

// "BEGIN DEFERRED"; the error is the database's message.
Result<void> begin_transaction(db::Connection& conn);
// "BEGIN IMMEDIATE": the write lock is taken now, waiting as long as the connection's busy
// timeout, so that the reads before the write see what it changes.
Result<void> begin_write_transaction(db::Connection& conn);
// "COMMIT"; on failure the transaction is rolled back and the message returned.
Result<void> commit_transaction(db::Connection& conn);
// "ROLLBACK", its own failure ignored: the caller is already reporting an error.
void rollback_transaction(db::Connection& conn);

}  // namespace models
