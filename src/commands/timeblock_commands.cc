/*
 * Time block commands: create passes the title, slot range, color, optional task id and date to
 * models::create_timeblock. Update forwards the JSON patch, and delete removes a timeblocks row by
 * id through delete_rows. Each is one call inside with_locked_connection, with its Result returned
 * unchanged.
 */
#include "commands/data_commands.h"
#include "commands/delete_row.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/updates.h"

namespace commands {

Result<models::TimeBlock> create_timeblock(db::DbState& state, std::optional<std::string> id,
                                           std::string title, std::int64_t start_slot,
                                           std::int64_t end_slot, std::string color,
                                           std::optional<std::string> task_id,
                                           std::optional<std::string> date) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // No check of the slot range happens at this layer; task_id and date stay optional.
    return models::create_timeblock(conn, std::move(id), std::move(title), start_slot, end_slot,
                                    std::move(color), std::move(task_id), std::move(date));
  });
}

Result<std::optional<models::TimeBlock>> update_timeblock(db::DbState& state, const std::string& id,
                                                          const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::update_timeblock(conn, id, data); });
}

Result<bool> delete_timeblock(db::DbState& state, const std::string& id) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    return delete_rows(conn, "DELETE FROM timeblocks WHERE id = ?1", {id});
  });
}

}  // namespace commands
