// Partial updates: only the keys the kind knows, each by its fixed rule, in one UPDATE.
// Absent means no such row (for a checklist item: none with that id in that task).
#pragma once

#include <optional>
#include <string>

#include "db/sqlite.h"
#include "models/json_keys.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

Result<std::optional<Area>> update_area(db::Connection& conn, const std::string& id,
                                        const Json& data);
Result<std::optional<Project>> update_project(db::Connection& conn, const std::string& id,
                                              const Json& data);
Result<std::optional<Heading>> update_heading(db::Connection& conn, const std::string& id,
                                              const Json& data);
Result<std::optional<Task>> update_task(db::Connection& conn, const std::string& id,
                                        const Json& data);
Result<std::optional<ChecklistItem>> update_checklist_item(db::Connection& conn,
                                                           const std::string& task_id,
                                                           const std::string& item_id,
                                                           const Json& data);
Result<std::optional<TagDef>> update_tag(db::Connection& conn, const std::string& id,
                                         const Json& data);
Result<std::optional<TimeBlock>> update_timeblock(db::Connection& conn, const std::string& id,
                                                  const Json& data);

}  // namespace models
