#pragma once

#include <string>

#include "db/sqlite.h"

namespace models {

// The display text of the connection's last database error: SQLite's own message,
// unchanged and without prefix.
std::string db_err(const db::Connection& conn);

}  // namespace models
