// Statement texts shared by several store operations.
#pragma once

namespace models::sql {

inline constexpr const char* TASK_COLUMNS =
    "id, project_id, heading_id, title, status, \"when\", deadline, start, \"end\", notes, tags, "
    "sort_order, recurring";

inline constexpr const char* SELECT_CHECKLIST_OF_TASK =
    "SELECT id, text, done FROM checklist_items WHERE task_id = ?1 ORDER BY sort_order";

inline constexpr const char* INSERT_TAG =
    "INSERT INTO tag_definitions (id, label, color, sort_order) VALUES (?1, ?2, ?3, ?4)";

}  // namespace models::sql
