/*
 * Forwards a CSV import to models::import_records in a single with_locked_connection call,
 * returning its Result unchanged.
 */
#include "commands/data_commands.h"
#include "commands/locked_call.h"
#include "models/import_records.h"

namespace commands {

Result<bool> import_records(db::DbState& state, std::optional<bool> replace_existing,
                            const std::vector<Json>& areas, const std::vector<Json>& projects,
                            const std::vector<Json>& tasks) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // value_or(false) is where an omitted flag gets its default.
    return models::import_records(conn, replace_existing.value_or(false), areas, projects, tasks);
  });
}

}  // namespace commands
