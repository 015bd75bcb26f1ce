// Whole-table reads and the snapshot.
#pragma once

#include <vector>

#include "db/sqlite.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// Every task with its checklist: two statements whatever the number of tasks.
Result<std::vector<Task>> get_all_tasks(db::Connection& conn);
// Tag definitions in sort order.
Result<std::vector<TagDef>> get_all_tags(db::Connection& conn);
// Areas, projects, headings, tasks, tags and time blocks, stopping at the first failure.
Result<AppState> load_all(db::Connection& conn);

}  // namespace models
