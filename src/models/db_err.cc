/*
 * Passes the connection's last SQLite error message straight through to model code.
 */
#include "models/db_err.h"

namespace models {

std::string db_err(const db::Connection& conn) { return db::last_error(conn); }

}  // namespace models
