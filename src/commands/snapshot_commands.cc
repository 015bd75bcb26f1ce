/*
 * Reads the whole store as snapshot JSON through one with_locked_connection call, returning the
 * model's Result unchanged.
 */
#include "commands/data_commands.h"
#include "commands/locked_call.h"
#include "models/snapshot_json.h"

namespace commands {

Result<models::SnapshotJson> load_all(db::DbState& state) {
  return with_locked_connection(
      state, [](db::Connection& conn) { return models::read_snapshot_json(conn); });
}

}  // namespace commands
