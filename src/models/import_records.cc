/*
 * Turns imported JSON areas, projects and tasks into rows inside one explicit write transaction,
 * optionally clearing existing areas and the time blocks of their tasks first. Records are stored
 * parents first, so each project can find its area and each task its project, and the first
 * failure rolls the transaction back. Errors name the record by kind and title.
 */
#include "models/import_records.h"

#include <string>

#include "models/creates.h"
#include "models/transaction.h"

namespace models {
namespace {

// `kind "Title"`, as the user knows the record; the title is left out when there is none.
std::string named(std::string_view kind, const Json& record) {
  std::string name(kind);
  // For kind project and title Home this gives project "Home"; with no string title it is just
  // project.
  if (auto title = json_string(record, "title")) name += " \"" + *title + "\"";
  return name;
}

Result<std::string> required_text(const Json& record, std::string_view kind, std::string_view key) {
  auto text = json_string(record, key);
  // A missing or non-string value fails, for example area "Work": color is required.
  if (!text) return std::unexpected(named(kind, record) + ": " + std::string(key) + " is required");
  return std::move(*text);
}

Result<void> remove_everything_replaced(db::Connection& conn) {
  // Time blocks name their task without a foreign key: the blocks of the tasks about to go
  // leave with them, while free blocks stay.
  if (auto blocks =
          db::execute(conn, "DELETE FROM timeblocks WHERE task_id IN (SELECT id FROM tasks)");
      !blocks) {
    return std::unexpected(blocks.error());
  }
  // Must come after the block delete: the subquery needs the tasks still in place, and deleting
  // areas takes the tasks away by cascade. Tag definitions are not touched.
  if (auto removed = db::execute(conn, "DELETE FROM areas"); !removed) {
    return std::unexpected(removed.error());
  }
  return {};
}

Result<void> store_area(db::Connection& conn, const Json& area) {
  auto title = required_text(area, "area", "title");
  if (!title) return std::unexpected(title.error());
  auto color = required_text(area, "area", "color");
  if (!color) return std::unexpected(color.error());
  auto created = create_area(conn, json_string(area, "id"), std::move(*title), std::move(*color),
                             json_boolean(area, "collapsed").value_or(false),
                             json_integer(area, "sortOrder"), json_string(area, "description"));
  // Database errors from the create gain the record's name as a prefix.
  if (!created) return std::unexpected(named("area", area) + ": " + created.error());
  return {};
}

Result<void> store_project(db::Connection& conn, const Json& project) {
  auto area_id = required_text(project, "project", "areaId");
  if (!area_id) return std::unexpected(area_id.error());
  auto title = required_text(project, "project", "title");
  if (!title) return std::unexpected(title.error());
  auto color = required_text(project, "project", "color");
  if (!color) return std::unexpected(color.error());
  auto created = create_project(
      conn, json_string(project, "id"), std::move(*area_id), std::move(*title), std::move(*color),
      json_integer(project, "sortOrder"), json_boolean(project, "archived").value_or(false),
      json_string(project, "description"));
  if (!created) return std::unexpected(named("project", project) + ": " + created.error());
  // A call that succeeds but stores nothing means areaId names no existing area.
  if (!*created) return std::unexpected(named("project", project) + ": its area does not exist");
  return {};
}

Result<void> store_task(db::Connection& conn, const Json& task) {
  auto created = insert_task(conn, task);
  if (!created) return std::unexpected(named("task", task) + ": " + created.error());
  if (!*created) return std::unexpected(named("task", task) + ": its project does not exist");
  return {};
}

Result<void> store_all(db::Connection& conn, bool replace_existing, const std::vector<Json>& areas,
                       const std::vector<Json>& projects, const std::vector<Json>& tasks) {
  // Clearing happens inside the same transaction, so a later failing record brings the removed
  // rows back on rollback.
  if (replace_existing) {
    if (auto removed = remove_everything_replaced(conn); !removed) return removed;
  }
  for (const Json& area : areas) {
    if (auto stored = store_area(conn, area); !stored) return stored;
  }
  for (const Json& project : projects) {
    if (auto stored = store_project(conn, project); !stored) return stored;
  }
  for (const Json& task : tasks) {
    if (auto stored = store_task(conn, task); !stored) return stored;
  }
  return {};
}

}  // namespace

Result<bool> import_records(db::Connection& conn, std::optional<bool> replace_existing,
                            const std::vector<Json>& areas, const std::vector<Json>& projects,
                            const std::vector<Json>& tasks) {
  if (auto begun = begin_write_transaction(conn); !begun) return std::unexpected(begun.error());
  // An absent replace_existing means the imported records are added beside the existing ones.
  if (auto stored = store_all(conn, replace_existing.value_or(false), areas, projects, tasks);
      !stored) {
    // Rolled back before returning, so the database keeps the state it had before the import
    // began.
    rollback_transaction(conn);
    return std::unexpected(stored.error());
  }
  if (auto committed = commit_transaction(conn); !committed) {
    return std::unexpected(committed.error());
  }
  // Only reached after a successful commit; every failure comes back as error text instead.
  return true;
}

}  // namespace models
