// Single-record reads. Each yields the record, or nothing when the row is absent or
// cannot be read; none reports an error.
#pragma once

#include <optional>
#include <string>

#include "db/sqlite.h"
#include "models/records.h"

namespace models {

std::optional<Area> get_area_by_id(db::Connection& conn, const std::string& id);
std::optional<Project> get_project_by_id(db::Connection& conn, const std::string& id);
std::optional<Heading> get_heading_by_id(db::Connection& conn, const std::string& id);
std::optional<TagDef> get_tag_by_id(db::Connection& conn, const std::string& id);
std::optional<TimeBlock> get_timeblock_by_id(db::Connection& conn, const std::string& id);
// With its checklist in sort order; checklist read failures cost only the checklist
// and are reported on standard error.
std::optional<Task> get_task_by_id(db::Connection& conn, const std::string& id);

}  // namespace models
