/*
 * Checklist commands tie each item to its task: create, update and delete all take task_id
 * alongside the item. Each runs one call on the connection that with_locked_connection hands over
 * and returns that call's Result unchanged.
 */
#include "commands/data_commands.h"
#include "commands/delete_row.h"
#include "commands/locked_call.h"
#include "models/creates.h"
#include "models/updates.h"

namespace commands {

Result<std::optional<models::ChecklistItem>> create_checklist_item(db::DbState& state,
                                                                   const std::string& task_id,
                                                                   const Json& data) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    return models::create_checklist_item(conn, task_id, data);
  });
}

Result<std::optional<models::ChecklistItem>> update_checklist_item(db::DbState& state,
                                                                   const std::string& task_id,
                                                                   const std::string& item_id,
                                                                   const Json& data) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    return models::update_checklist_item(conn, task_id, item_id, data);
  });
}

Result<bool> delete_checklist_item(db::DbState& state, const std::string& task_id,
                                   const std::string& item_id) {
  return with_locked_connection(state, [&](db::Connection& conn) {
    // ?1 binds item_id and ?2 binds task_id, in list order. An item id under another task
    // therefore matches nothing and yields false instead of removing that task's item; swapping
    // the list order would break this match.
    return delete_rows(conn, "DELETE FROM checklist_items WHERE id = ?1 AND task_id = ?2",
                       {item_id, task_id});
  });
}

}  // namespace commands
