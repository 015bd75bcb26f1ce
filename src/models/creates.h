// Creating rows. For every kind but checklist items, an id that names an existing row
// yields that row unchanged. An absent optional result means the parent does not exist.
// Each create is one transaction that takes the write lock before it reads, so a second
// writer waits for the busy timeout; inside an open transaction (an import) it joins that.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.h"
#include "models/json_keys.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// `collapsed` absent means not collapsed.
Result<Area> create_area(db::Connection& conn, std::optional<std::string> id, std::string title,
                         std::string color, std::optional<bool> collapsed,
                         std::optional<std::int64_t> sort_order,
                         std::optional<std::string> description);

// `archived` absent means not archived.
Result<std::optional<Project>> create_project(db::Connection& conn, std::optional<std::string> id,
                                              std::string area_id, std::string title,
                                              std::string color,
                                              std::optional<std::int64_t> sort_order,
                                              std::optional<bool> archived,
                                              std::optional<std::string> description);

Result<std::optional<Heading>> create_heading(db::Connection& conn, std::optional<std::string> id,
                                              std::string project_id, std::string title,
                                              std::optional<std::int64_t> sort_order);

// A task with its checklist, from the page's JSON object.
Result<std::optional<Task>> create_task(db::Connection& conn, const Json& data);
// The rows of `create_task` inside the caller's transaction, which the caller rolls back on
// an error. Yields the task's id (an existing task's when the id is taken), or nothing when
// the project does not exist.
Result<std::optional<std::string>> insert_task(db::Connection& conn, const Json& data);

Result<std::optional<ChecklistItem>> create_checklist_item(db::Connection& conn,
                                                           const std::string& task_id,
                                                           const Json& data);

Result<TagDef> create_tag(db::Connection& conn, std::optional<std::string> id, std::string label,
                          std::string color, std::optional<std::int64_t> sort_order);

Result<TimeBlock> create_timeblock(db::Connection& conn, std::optional<std::string> id,
                                   std::string title, std::int64_t start_slot,
                                   std::int64_t end_slot, std::string color,
                                   std::optional<std::string> task_id,
                                   std::optional<std::string> date);

}  // namespace models
