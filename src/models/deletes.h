// The two store writes that touch more than one row.
#pragma once

#include <string>
#include <vector>

#include "db/sqlite.h"
#include "models/json_keys.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// Removes the task's time blocks, then the task (its checklist goes by cascade).
// True when a task row was deleted.
Result<bool> delete_task(db::Connection& conn, const std::string& id);

// Replaces every tag definition with `entries`, in one transaction; the list's order
// gives the sort order. Yields the stored list afterwards.
Result<std::vector<TagDef>> replace_all_tags(db::Connection& conn,
                                             const std::vector<Json>& entries);

}  // namespace models
