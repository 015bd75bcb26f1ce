/*
 * Tag commands: create, update and delete work on single tag_definitions rows, while replace_tags
 * swaps the whole list through models::replace_all_tags and returns whatever that call returns.
 * Each command runs one call inside with_locked_connection.
 */
#include "commands/data_commands.h"
#include "commands/delete_row.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/deletes.h"
#include "models/updates.h"

namespace commands {

Result<models::TagDef> create_tag(db::DbState& state, std::optional<std::string> id,
                                  std::string label, std::string color,
                                  std::optional<std::int64_t> sort_order) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    return models::create_tag(conn, std::move(id), std::move(label), std::move(color), sort_order);
  });
}

Result<std::optional<models::TagDef>> update_tag(db::DbState& state, const std::string& id,
                                                 const Json& data) {
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::update_tag(conn, id, data); });
}

Result<bool> delete_tag(db::DbState& state, const std::string& id) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // Unlike delete_task, a tag delete is a single statement on tag_definitions; it gives false
    // when the id names no tag.
    return delete_rows(conn, "DELETE FROM tag_definitions WHERE id = ?1", {id});
  });
}

Result<std::vector<models::TagDef>> replace_tags(db::DbState& state,
                                                 const std::vector<Json>& tags) {
  // One call does the whole replacement, so the list is not changed piece by piece across several
  // commands.
  return with_locked_connection(
      state, [&](db::Connection& conn) { return models::replace_all_tags(conn, tags); });
}

}  // namespace commands
