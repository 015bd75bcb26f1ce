/*
 * Project commands: create passes the area id and fields to models::create_project and returns its
 * optional result unchanged. Update forwards the JSON patch, and delete removes the row by id
 * through delete_rows. Each runs as a single with_locked_connection call.
 */
#include "commands/data_commands.h"
#include "commands/delete_row.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/updates.h"

namespace commands {

Result<std::optional<models::Project>> create_project(
    db::DbState& state, std::optional<std::string> id, std::string area_id, std::string title,
    std::string color, std::optional<std::int64_t> sort_order, std::optional<bool> archived,
    std::optional<std::string> description) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // archived defaults to false here; sort_order and description go through as optionals for the
    // model to decide.
    return models::create_project(conn, std::move(id), std::move(area_id), std::move(title),
                                  std::move(color), sort_order, archived.value_or(false),
                                  std::move(description));
  });
}

Result<std::optional<models::Project>> update_project(db::DbState& state, const std::string& id,
                                                      const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::update_project(conn, id, data); });
}

Result<bool> delete_project(db::DbState& state, const std::string& id) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // False when no project had the id.
    return delete_rows(conn, "DELETE FROM projects WHERE id = ?1", {id});
  });
}

}  // namespace commands
