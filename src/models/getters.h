// Single-record reads. Each yields the record, nothing when the row is absent or its values
// cannot be mapped, or SQLite's message when the database cannot be read.
#pragma once

#include <optional>
#include <string>

#include "db/sqlite.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// The record, nothing when it is absent, or the error that kept it from being read.
template <typename Record>
using Found = Result<std::optional<Record>>;

Found<Area> get_area_by_id(db::Connection& conn, const std::string& id);
Found<Project> get_project_by_id(db::Connection& conn, const std::string& id);
Found<Heading> get_heading_by_id(db::Connection& conn, const std::string& id);
Found<TagDef> get_tag_by_id(db::Connection& conn, const std::string& id);
Found<TimeBlock> get_timeblock_by_id(db::Connection& conn, const std::string& id);
// With its checklist in sort order; a checklist that cannot be read fails the read (and is
// reported on standard error), an item whose values break the rules is left out.
Found<Task> get_task_by_id(db::Connection& conn, const std::string& id);
// The task's own row without its checklist: whether an update finds the task.
Found<Task> get_task_row_by_id(db::Connection& conn, const std::string& id);
// The item only when it belongs to `task_id`.
Found<ChecklistItem> get_checklist_item(db::Connection& conn, const std::string& task_id,
                                        const std::string& item_id);

}  // namespace models
