/*
 * Area commands: each runs one models call or one DELETE on the connection that
 * with_locked_connection hands over, and returns that call's Result as it is. Create fills in an
 * absent collapsed flag, update passes the JSON patch through, and delete goes to delete_rows on
 * the areas table.
 */
#include "commands/data_commands.h"
#include "commands/delete_row.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/updates.h"

namespace commands {

Result<models::Area> create_area(db::DbState& state, std::optional<std::string> id,
                                 std::string title, std::string color,
                                 std::optional<bool> collapsed,
                                 std::optional<std::int64_t> sort_order,
                                 std::optional<std::string> description) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // value_or(false) turns an omitted collapsed into an expanded area; sort_order and description
    // stay optional for the model to settle.
    return models::create_area(conn, std::move(id), std::move(title), std::move(color),
                               collapsed.value_or(false), sort_order, std::move(description));
  });
}

Result<std::optional<models::Area>> update_area(db::DbState& state, const std::string& id,
                                                const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::update_area(conn, id, data); });
}

Result<bool> delete_area(db::DbState& state, const std::string& id) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    return delete_rows(conn, "DELETE FROM areas WHERE id = ?1", {id});
  });
}

}  // namespace commands
