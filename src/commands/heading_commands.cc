/*
 * Heading commands: create hands the project id and the optional id and sort order to
 * models::create_heading and passes back its optional result as is. Update forwards the JSON
 * patch, and delete removes the headings row by id through delete_rows. Each runs inside one
 * with_locked_connection call.
 */
#include "commands/data_commands.h"
#include "commands/delete_row.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/updates.h"

namespace commands {

Result<std::optional<models::Heading>> create_heading(db::DbState& state,
                                                      std::optional<std::string> id,
                                                      std::string project_id, std::string title,
                                                      std::optional<std::int64_t> sort_order) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    return models::create_heading(conn, std::move(id), std::move(project_id), std::move(title),
                                  sort_order);
  });
}

Result<std::optional<models::Heading>> update_heading(db::DbState& state, const std::string& id,
                                                      const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::update_heading(conn, id, data); });
}

Result<bool> delete_heading(db::DbState& state, const std::string& id) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // An id naming no heading gives false, and a database failure gives the database's message.
    return delete_rows(conn, "DELETE FROM headings WHERE id = ?1", {id});
  });
}

}  // namespace commands
