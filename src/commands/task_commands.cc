/*
 * Task commands hand the JSON body straight to the models layer. Create takes all fields from
 * data, update applies data to the task named by id, and delete goes to models::delete_task
 * instead of a single DELETE statement. Each runs inside one with_locked_connection call.
 */
#include "commands/data_commands.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/deletes.h"
#include "models/updates.h"

namespace commands {

Result<std::optional<models::Task>> create_task(db::DbState& state, const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::create_task(conn, data); });
}

Result<std::optional<models::Task>> update_task(db::DbState& state, const std::string& id,
                                                const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::update_task(conn, id, data); });
}

Result<bool> delete_task(db::DbState& state, const std::string& id) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::delete_task(conn, id); });
}

}  // namespace commands
