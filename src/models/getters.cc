#include "models/getters.h"

#include <cstdio>

#include "models/row_mapping.h"
#include "models/sql.h"

namespace models {
namespace {

// A database that cannot be read is an error: reading it as "no such row" would let the
// caller go on as if the record were gone. A row whose values break the value rules reads as
// absent.
template <typename Mapper>
auto read_one(db::Connection& conn, std::string_view sql, std::initializer_list<db::Value> params,
              Mapper map)
    -> Found<typename decltype(map(std::declval<db::Statement&>()))::value_type> {
  auto stmt = db::prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = db::bind_all(*stmt, params); !bound) return std::unexpected(bound.error());
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  if (*stepped != db::Step::row) return std::nullopt;
  auto record = map(*stmt);
  if (!record) return std::nullopt;
  return std::move(*record);
}

// The task's checklist in sort order. An item whose values break the rules is skipped; a
// checklist that cannot be read fails the read, so a task is never shown with part of its
// items. The failure is also reported on standard error.
Result<std::vector<ChecklistItem>> read_checklist(db::Connection& conn,
                                                  const std::string& task_id) {
  static const std::string select_checklist = "SELECT " + sql::column_list<ChecklistItem>() +
                                              " FROM checklist_items WHERE task_id = ?1 ORDER BY "
                                              "sort_order";
  std::vector<ChecklistItem> items;
  auto stmt = db::prepare(conn, select_checklist);
  if (!stmt) {
    std::fprintf(stderr, "Failed to prepare checklist query: %s\n", stmt.error().c_str());
    return std::unexpected(stmt.error());
  }
  if (auto bound = db::bind_all(*stmt, {task_id}); !bound) {
    std::fprintf(stderr, "Failed to load checklist for task %s: %s\n", task_id.c_str(),
                 bound.error().c_str());
    return std::unexpected(bound.error());
  }
  for (;;) {
    auto stepped = db::step(*stmt);
    if (!stepped) {
      std::fprintf(stderr, "Failed to load checklist for task %s: %s\n", task_id.c_str(),
                   stepped.error().c_str());
      return std::unexpected(stepped.error());
    }
    if (*stepped == db::Step::done) return items;
    if (auto item = map_row<ChecklistItem>(*stmt)) items.push_back(std::move(*item));
  }
}

template <typename Record>
Found<Record> get_by_id(db::Connection& conn, const std::string& id) {
  return read_one(conn, sql::select_by_id<Record>(), {id}, map_row<Record>);
}

}  // namespace

Found<Area> get_area_by_id(db::Connection& conn, const std::string& id) {
  return get_by_id<Area>(conn, id);
}

Found<Project> get_project_by_id(db::Connection& conn, const std::string& id) {
  return get_by_id<Project>(conn, id);
}

Found<Heading> get_heading_by_id(db::Connection& conn, const std::string& id) {
  return get_by_id<Heading>(conn, id);
}

Found<TagDef> get_tag_by_id(db::Connection& conn, const std::string& id) {
  return get_by_id<TagDef>(conn, id);
}

Found<TimeBlock> get_timeblock_by_id(db::Connection& conn, const std::string& id) {
  return get_by_id<TimeBlock>(conn, id);
}

Found<Task> get_task_row_by_id(db::Connection& conn, const std::string& id) {
  return get_by_id<Task>(conn, id);
}

Found<ChecklistItem> get_checklist_item(db::Connection& conn, const std::string& task_id,
                                        const std::string& item_id) {
  static const std::string select_item = "SELECT " + sql::column_list<ChecklistItem>() +
                                         " FROM checklist_items WHERE id = ?1 AND task_id = ?2";
  return read_one(conn, select_item, {item_id, task_id}, map_row<ChecklistItem>);
}

Found<Task> get_task_by_id(db::Connection& conn, const std::string& id) {
  auto task = get_task_row_by_id(conn, id);
  if (!task || !*task) return task;
  auto checklist = read_checklist(conn, (*task)->id);
  if (!checklist) return std::unexpected(checklist.error());
  (*task)->checklist = std::move(*checklist);
  return task;
}

}  // namespace models
