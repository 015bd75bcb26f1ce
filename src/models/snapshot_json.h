// The snapshot as JSON text straight from the rows, for the one command that sends it:
// no records in between, so a snapshot of thousands of tasks costs a few allocations.
#pragma once

#include <string>

#include "db/sqlite.h"
#include "models/result.h"

namespace models {

// The snapshot's JSON text, ready to send.
struct SnapshotJson {
  std::string text;
};

// Exactly the text write_app_state_json(load_all(conn)) gives, or the same error: the same
// lists in the same order, an unreadable row of any table failing the read, except
// checklist items, where it is skipped.
Result<SnapshotJson> read_snapshot_json(db::Connection& conn);

}  // namespace models
