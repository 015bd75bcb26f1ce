// The statement texts of each record kind, made once from its description.
#pragma once

#include <string>
#include <string_view>

#include "models/record_kinds.h"

namespace models::sql {

// "id, title, ...": the kind's columns in their order.
template <typename Record>
const std::string& column_list() {
  static const std::string list = [] {
    std::string joined;
    for (std::string_view column : columns_of<Record>()) {
      if (!joined.empty()) joined += ", ";
      joined += column;
    }
    return joined;
  }();
  return list;
}

// Every row of the kind's table, in the order of its whole-table read.
template <typename Record>
const std::string& select_all() {
  static const std::string text = "SELECT " + column_list<Record>() + " FROM " +
                                  std::string(Kind<Record>::table) + " ORDER BY " +
                                  std::string(Kind<Record>::order_by);
  return text;
}

// The row whose id is ?1.
template <typename Record>
const std::string& select_by_id() {
  static const std::string text = "SELECT " + column_list<Record>() + " FROM " +
                                  std::string(Kind<Record>::table) + " WHERE id = ?1";
  return text;
}

// A new row with every column bound in column order.
template <typename Record>
const std::string& insert() {
  static const std::string text = [] {
    std::string placeholders;
    for (std::size_t i = 1; i <= columns_of<Record>().size(); ++i) {
      placeholders += (i > 1 ? ", ?" : "?") + std::to_string(i);
    }
    return "INSERT INTO " + std::string(Kind<Record>::table) + " (" + column_list<Record>() +
           ") VALUES (" + placeholders + ")";
  }();
  return text;
}

// A checklist item names its task and its place among the task's items, which the record
// leaves out.
inline constexpr const char* INSERT_CHECKLIST_ITEM =
    "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES (?1, ?2, ?3, ?4, ?5)";

// Every checklist item's columns and then its task's id, grouped by task, each task's in
// sort order: the index on task_id serves the grouping and only each task's few items are
// sorted, where ordering all of them at once sorts tens of thousands of rows through
// temporary files.
inline constexpr const char* SELECT_ALL_CHECKLIST_ITEMS_BY_TASK =
    "SELECT id, text, done, task_id FROM checklist_items ORDER BY task_id, sort_order";

}  // namespace models::sql
