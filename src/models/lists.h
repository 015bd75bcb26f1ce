// Whole-table reads.
#pragma once

#include <vector>

#include "db/sqlite.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// Tag definitions in sort order.
Result<std::vector<TagDef>> get_all_tags(db::Connection& conn);

}  // namespace models
