// Statement texts shared by several store operations.
#pragma once

namespace models::sql {

#define QUILLMORE_TASK_COLUMNS                                                                   \
  "id, project_id, heading_id, title, status, \"when\", deadline, start, \"end\", notes, tags, " \
  "sort_order, recurring"

inline constexpr const char* TASK_COLUMNS = QUILLMORE_TASK_COLUMNS;

// The snapshot's seven statements, in the order it runs them.
inline constexpr const char* SELECT_ALL_AREAS =
    "SELECT id, title, color, collapsed, sort_order, description FROM areas ORDER BY sort_order";
inline constexpr const char* SELECT_ALL_PROJECTS =
    "SELECT id, area_id, title, color, sort_order, archived, description FROM projects ORDER BY "
    "sort_order";
inline constexpr const char* SELECT_ALL_HEADINGS =
    "SELECT id, project_id, title, sort_order FROM headings ORDER BY sort_order";
// Every checklist item grouped by task, each task's in sort order: the index on task_id
// serves the grouping and only each task's few items are sorted, where ordering all of
// them at once sorts tens of thousands of rows through temporary files.
inline constexpr const char* SELECT_ALL_CHECKLIST_ITEMS_BY_TASK =
    "SELECT id, task_id, text, done FROM checklist_items ORDER BY task_id, sort_order";
inline constexpr const char* SELECT_ALL_TASKS =
    "SELECT " QUILLMORE_TASK_COLUMNS " FROM tasks ORDER BY sort_order";
inline constexpr const char* SELECT_ALL_TAGS =
    "SELECT id, label, color, sort_order FROM tag_definitions ORDER BY sort_order";
inline constexpr const char* SELECT_ALL_TIMEBLOCKS =
    "SELECT id, title, start_slot, end_slot, color, task_id, date FROM timeblocks ORDER BY "
    "start_slot";

inline constexpr const char* SELECT_CHECKLIST_OF_TASK =
    "SELECT id, text, done FROM checklist_items WHERE task_id = ?1 ORDER BY sort_order";

inline constexpr const char* INSERT_TAG =
    "INSERT INTO tag_definitions (id, label, color, sort_order) VALUES (?1, ?2, ?3, ?4)";

}  // namespace models::sql
