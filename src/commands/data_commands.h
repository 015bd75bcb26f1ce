// The 24 data commands, one per command name the page may send. Each takes the DbState
// lock for exactly one store call (or one DELETE), releases it before returning, and
// yields the store's value or error text unchanged. Every one yields
// "poisoned lock: another task failed inside" once the lock has been poisoned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/db_state.h"
#include "models/json_keys.h"
#include "models/records.h"
#include "models/result.h"
#include "models/snapshot_json.h"

namespace commands {

using models::Json;
using models::Result;

// The whole store as the snapshot's JSON text.
Result<models::SnapshotJson> load_all(db::DbState& state);

// `collapsed` absent means not collapsed.
Result<models::Area> create_area(db::DbState& state, std::optional<std::string> id,
                                 std::string title, std::string color,
                                 std::optional<bool> collapsed,
                                 std::optional<std::int64_t> sort_order,
                                 std::optional<std::string> description);
Result<std::optional<models::Area>> update_area(db::DbState& state, const std::string& id,
                                                const Json& data);
// True when a row was removed; an id that names no area is false, not an error.
Result<bool> delete_area(db::DbState& state, const std::string& id);

// `archived` absent means not archived. Absent when the area does not exist.
Result<std::optional<models::Project>> create_project(
    db::DbState& state, std::optional<std::string> id, std::string area_id, std::string title,
    std::string color, std::optional<std::int64_t> sort_order, std::optional<bool> archived,
    std::optional<std::string> description);
Result<std::optional<models::Project>> update_project(db::DbState& state, const std::string& id,
                                                      const Json& data);
Result<bool> delete_project(db::DbState& state, const std::string& id);

Result<std::optional<models::Heading>> create_heading(db::DbState& state,
                                                      std::optional<std::string> id,
                                                      std::string project_id, std::string title,
                                                      std::optional<std::int64_t> sort_order);
Result<std::optional<models::Heading>> update_heading(db::DbState& state, const std::string& id,
                                                      const Json& data);
Result<bool> delete_heading(db::DbState& state, const std::string& id);

Result<std::optional<models::Task>> create_task(db::DbState& state, const Json& data);
Result<std::optional<models::Task>> update_task(db::DbState& state, const std::string& id,
                                                const Json& data);
// Removes the task's time blocks too.
Result<bool> delete_task(db::DbState& state, const std::string& id);

Result<std::optional<models::ChecklistItem>> create_checklist_item(db::DbState& state,
                                                                   const std::string& task_id,
                                                                   const Json& data);
Result<std::optional<models::ChecklistItem>> update_checklist_item(db::DbState& state,
                                                                   const std::string& task_id,
                                                                   const std::string& item_id,
                                                                   const Json& data);
// Removes the item only when it belongs to `task_id`.
Result<bool> delete_checklist_item(db::DbState& state, const std::string& task_id,
                                   const std::string& item_id);

Result<models::TagDef> create_tag(db::DbState& state, std::optional<std::string> id,
                                  std::string label, std::string color,
                                  std::optional<std::int64_t> sort_order);
Result<std::optional<models::TagDef>> update_tag(db::DbState& state, const std::string& id,
                                                 const Json& data);
Result<bool> delete_tag(db::DbState& state, const std::string& id);
// Replaces the whole tag list; yields the stored list.
Result<std::vector<models::TagDef>> replace_tags(db::DbState& state, const std::vector<Json>& tags);

Result<models::TimeBlock> create_timeblock(db::DbState& state, std::optional<std::string> id,
                                           std::string title, std::int64_t start_slot,
                                           std::int64_t end_slot, std::string color,
                                           std::optional<std::string> task_id,
                                           std::optional<std::string> date);
Result<std::optional<models::TimeBlock>> update_timeblock(db::DbState& state, const std::string& id,
                                                          const Json& data);
Result<bool> delete_timeblock(db::DbState& state, const std::string& id);

// A whole CSV import in one transaction (`replace_existing` absent means add to the data):
// true once stored, or the error, with the database as it was before.
Result<bool> import_records(db::DbState& state, std::optional<bool> replace_existing,
                            const std::vector<Json>& areas, const std::vector<Json>& projects,
                            const std::vector<Json>& tasks);

}  // namespace commands
