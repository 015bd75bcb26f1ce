// Storing a whole import at once: either every record of it is stored, or the database is
// left exactly as it was.
#pragma once

#include <optional>
#include <vector>

#include "db/sqlite.h"
#include "models/json_keys.h"
#include "models/result.h"

namespace models {

// In one write transaction: with `replace_existing` (absent: false), removes every area (with its projects,
// headings, tasks and checklists) and the time blocks of the removed tasks, keeping free
// blocks and the tag list; then creates `areas`, `projects` and `tasks` in that order, each
// element in the JSON form of its create command. A record that cannot be stored (a missing
// title or colour, a parent that does not exist, a database error) rolls everything back and
// yields a text naming the record. True once committed.
Result<bool> import_records(db::Connection& conn, std::optional<bool> replace_existing,
                            const std::vector<Json>& areas, const std::vector<Json>& projects,
                            const std::vector<Json>& tasks);

}  // namespace models
