// The single-statement deletes of the data commands.
#pragma once

#include <initializer_list>
#include <string_view>

#include "db/sqlite.h"
#include "models/result.h"

namespace commands {

// Runs the DELETE `sql` with `params` bound as text. True when it removed at least one
// row; a database failure yields the database's message (models::db_err).
models::Result<bool> delete_rows(db::Connection& conn, std::string_view sql,
                                 std::initializer_list<db::Value> params);

}  // namespace commands
