/*
 * Runs a single DELETE and reports whether it removed any row.
 */
#include "commands/delete_row.h"

#include "models/db_err.h"

namespace commands {

models::Result<bool> delete_rows(db::Connection& conn, std::string_view sql,
                                 std::initializer_list<db::Value> params) {
  auto removed = db::execute(conn, sql, params);
  if (!removed) return std::unexpected(models::db_err(conn));
  // Two rows removed gives true; zero gives false, not an error.
  return *removed > 0;
}

}  // namespace commands
