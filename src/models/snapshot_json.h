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

// {"areas":[...],"projects":[...],"headings":[...],"tasks":[...],"tagDefinitions":[...],
// "timeBlocks":[...]}: every list in the order of its query, each task with its checklist.
// An unreadable row of any table fails the read with its column's message, except a
// checklist item whose values break the rules, which is skipped; any failing step fails
// the whole read, so the text is all that is stored or an error.
Result<SnapshotJson> read_snapshot_json(db::Connection& conn);

}  // namespace models
