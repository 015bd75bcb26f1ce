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
auto read_one(db::Connection& conn, const char* sql, const std::string& id, Mapper map)
    -> Found<typename decltype(map(std::declval<db::Statement&>()))::value_type> {
  auto stmt = db::prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = db::bind_all(*stmt, {id}); !bound) return std::unexpected(bound.error());
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  if (*stepped != db::Step::row) return std::nullopt;
  auto record = map(*stmt);
  if (!record) return std::nullopt;
  return std::move(*record);
}

std::vector<ChecklistItem> read_checklist(db::Connection& conn, const std::string& task_id) {
  std::vector<ChecklistItem> items;
  auto stmt = db::prepare(conn, sql::SELECT_CHECKLIST_OF_TASK);
  if (!stmt) {
    std::fprintf(stderr, "Failed to prepare checklist query: %s\n", stmt.error().c_str());
    return items;
  }
  if (auto bound = db::bind_all(*stmt, {task_id}); !bound) {
    std::fprintf(stderr, "Failed to load checklist for task %s: %s\n", task_id.c_str(),
                 bound.error().c_str());
    return items;
  }
  for (;;) {
    auto stepped = db::step(*stmt);
    if (!stepped || *stepped == db::Step::done) break;
    if (auto item = map_checklist_row(*stmt)) items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace

Found<Area> get_area_by_id(db::Connection& conn, const std::string& id) {
  return read_one(
      conn, "SELECT id, title, color, collapsed, sort_order, description FROM areas WHERE id = ?1",
      id, map_area_row);
}

Found<Project> get_project_by_id(db::Connection& conn, const std::string& id) {
  return read_one(conn,
                  "SELECT id, area_id, title, color, sort_order, archived, description FROM "
                  "projects WHERE id = ?1",
                  id, map_project_row);
}

Found<Heading> get_heading_by_id(db::Connection& conn, const std::string& id) {
  return read_one(conn, "SELECT id, project_id, title, sort_order FROM headings WHERE id = ?1", id,
                  map_heading_row);
}

Found<TagDef> get_tag_by_id(db::Connection& conn, const std::string& id) {
  return read_one(conn, "SELECT id, label, color, sort_order FROM tag_definitions WHERE id = ?1",
                  id, map_tagdef_row);
}

Found<TimeBlock> get_timeblock_by_id(db::Connection& conn, const std::string& id) {
  return read_one(conn,
                  "SELECT id, title, start_slot, end_slot, color, task_id, date FROM timeblocks "
                  "WHERE id = ?1",
                  id, map_timeblock_row);
}

Found<Task> get_task_row_by_id(db::Connection& conn, const std::string& id) {
  static const std::string select_task =
      std::string("SELECT ") + sql::TASK_COLUMNS + " FROM tasks WHERE id = ?1";
  return read_one(conn, select_task.c_str(), id, map_task_row);
}

Found<Task> get_task_by_id(db::Connection& conn, const std::string& id) {
  auto task = get_task_row_by_id(conn, id);
  if (!task || !*task) return task;
  (*task)->checklist = read_checklist(conn, (*task)->id);
  return task;
}

}  // namespace models
