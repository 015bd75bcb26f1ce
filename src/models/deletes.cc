/*
 * Removes records by id, each delete running its single statement inside a write transaction
 * through one shared helper and reporting whether any row went. Task deletion first clears the
 * task's time blocks in the same transaction. replace_all_tags clears the tag table, reinserts the
 * given entries with positions taken from their order, then reads the list back.
 */
#include "models/deletes.h"

#include "db/uuid.h"
#include "models/lists.h"
#include "models/record_insert.h"
#include "models/transaction.h"

namespace models {
namespace {

Result<bool> delete_rows(db::Connection& conn, std::string_view sql,
                         std::initializer_list<db::Value> params) {
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<bool> {
    auto removed = db::execute(conn, sql, params);
    if (!removed) return std::unexpected(removed.error());
    // The statement's changed-row count: zero, when the id names no row, gives false rather than
    // an error.
    return *removed > 0;
  });
}

}  // namespace

Result<bool> delete_area(db::Connection& conn, const std::string& id) {
  return delete_rows(conn, "DELETE FROM areas WHERE id = ?1", {id});
}

Result<bool> delete_project(db::Connection& conn, const std::string& id) {
  return delete_rows(conn, "DELETE FROM projects WHERE id = ?1", {id});
}

Result<bool> delete_heading(db::Connection& conn, const std::string& id) {
  return delete_rows(conn, "DELETE FROM headings WHERE id = ?1", {id});
}

Result<bool> delete_task(db::Connection& conn, const std::string& id) {
  // Time blocks name their task without a foreign key, so they go explicitly, and
  // first, so that blocks of a task already gone are cleared too. One transaction: a task
  // is never left without its blocks.
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<bool> {
    // A task with no time blocks removes zero rows here, which is not a failure.
    if (auto blocks = db::execute(conn, "DELETE FROM timeblocks WHERE task_id = ?1", {id});
        !blocks) {
      return std::unexpected(blocks.error());
    }
    return delete_rows(conn, "DELETE FROM tasks WHERE id = ?1", {id});
  });
}

Result<bool> delete_checklist_item(db::Connection& conn, const std::string& task_id,
                                   const std::string& item_id) {
  // Matching both columns means an item id that belongs to another task removes nothing and yields
  // false.
  return delete_rows(conn, "DELETE FROM checklist_items WHERE id = ?1 AND task_id = ?2",
                     {item_id, task_id});
}

Result<bool> delete_tag(db::Connection& conn, const std::string& id) {
  return delete_rows(conn, "DELETE FROM tag_definitions WHERE id = ?1", {id});
}

Result<bool> delete_timeblock(db::Connection& conn, const std::string& id) {
  return delete_rows(conn, "DELETE FROM timeblocks WHERE id = ?1", {id});
}

Result<std::vector<TagDef>> replace_all_tags(db::Connection& conn,
                                             const std::vector<Json>& entries) {
  // The new list is read back inside the transaction: what is answered is what was stored.
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<std::vector<TagDef>> {
    if (auto cleared = db::execute(conn, "DELETE FROM tag_definitions"); !cleared) {
      return std::unexpected(cleared.error());
    }
    // Positions follow the list: three entries get sort orders 0, 1 and 2.
    std::int64_t position = 0;
    for (const Json& entry : entries) {
      auto id = json_string(entry, "id");
      // A missing id gets a fresh UUID, a missing label an empty text and a missing colour the
      // fixed default; a failing insert stops the loop with its error.
      auto inserted =
          insert_record(conn, TagDef{id ? std::move(*id) : db::new_uuid(),
                                     json_string(entry, "label").value_or(""),
                                     json_string(entry, "color").value_or("#9c9c9c"), position++});
      if (!inserted) return std::unexpected(inserted.error());
    }
    return get_all_tags(conn);
  });
}

}  // namespace models
