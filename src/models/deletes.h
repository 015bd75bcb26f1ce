// Removing rows. Each delete yields true when a row went; an id that names no row is false,
// not an error; a database failure yields the database's message. Each takes the write lock
// before it reads anything, waiting for another writer as long as the busy timeout.
#pragma once

#include <string>
#include <vector>

#include "db/sqlite.h"
#include "models/json_keys.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// Its projects, their headings and tasks go by cascade.
Result<bool> delete_area(db::Connection& conn, const std::string& id);
// Its headings and tasks go by cascade; the time blocks of its tasks stay.
Result<bool> delete_project(db::Connection& conn, const std::string& id);
Result<bool> delete_heading(db::Connection& conn, const std::string& id);
// Removes the task's time blocks, then the task (its checklist goes by cascade), in one
// transaction.
Result<bool> delete_task(db::Connection& conn, const std::string& id);
// Removes the item only when it belongs to `task_id`.
Result<bool> delete_checklist_item(db::Connection& conn, const std::string& task_id,
                                   const std::string& item_id);
Result<bool> delete_tag(db::Connection& conn, const std::string& id);
Result<bool> delete_timeblock(db::Connection& conn, const std::string& id);

// Replaces every tag definition with `entries`, in one transaction; the list's order
// gives the sort order. Yields the stored list afterwards.
Result<std::vector<TagDef>> replace_all_tags(db::Connection& conn,
                                             const std::vector<Json>& entries);

}  // namespace models
