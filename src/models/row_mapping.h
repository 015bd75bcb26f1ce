// Turning result rows into records, column by position. Each mapper yields the record or
// the first column error.
#pragma once

#include <string>
#include <vector>

#include "db/sqlite.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

Result<Area> map_area_row(db::Statement& row);
Result<Project> map_project_row(db::Statement& row);
Result<Heading> map_heading_row(db::Statement& row);
Result<TagDef> map_tagdef_row(db::Statement& row);
Result<TimeBlock> map_timeblock_row(db::Statement& row);
// Every field but `checklist`.
Result<Task> map_task_row(db::Statement& row);
Result<ChecklistItem> map_checklist_row(db::Statement& row);

// The `tags` column's text as a list of labels; anything but a JSON array of strings
// gives an empty list.
std::vector<std::string> parse_tags(std::string_view text);
// Appends what write_string_array(out, parse_tags(text)) appends, without the list.
void write_tags_json(std::string& out, std::string_view text);

}  // namespace models
