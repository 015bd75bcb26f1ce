#include "models/lists.h"

#include <unordered_map>

#include "models/list_reader.h"
#include "models/row_mapping.h"
#include "models/sql.h"

namespace models {
namespace {

// Looked up with the row's text in place, so only a task's first item copies its id.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
using ChecklistsByTask =
    std::unordered_map<std::string, std::vector<ChecklistItem>, StringHash, std::equal_to<>>;

// One pass over every checklist row; unreadable rows are skipped and a failing step
// keeps what was gathered, so a damaged item costs only itself.
Result<ChecklistsByTask> read_all_checklists(db::Connection& conn) {
  auto stmt = db::prepare(conn, sql::SELECT_ALL_CHECKLIST_ITEMS);
  if (!stmt) return std::unexpected(stmt.error());
  ChecklistsByTask grouped;
  for (;;) {
    auto stepped = db::step(*stmt);
    if (!stepped || *stepped == db::Step::done) break;
    auto id = db::column_text(*stmt, 0);
    auto task_id = db::column_text_view(*stmt, 1);
    auto text = db::column_text(*stmt, 2);
    auto done = db::column_bool(*stmt, 3);
    if (!id || !task_id || !text || !done) continue;
    auto group = grouped.find(*task_id);
    if (group == grouped.end()) {
      group = grouped.emplace(std::string(*task_id), std::vector<ChecklistItem>{}).first;
      group->second.reserve(4);
    }
    group->second.push_back(ChecklistItem{std::move(*id), std::move(*text), *done});
  }
  return grouped;
}

}  // namespace

Result<std::vector<Task>> get_all_tasks(db::Connection& conn) {
  auto checklists = read_all_checklists(conn);
  if (!checklists) return std::unexpected(checklists.error());
  return read_list<Task>(
      conn, sql::SELECT_ALL_TASKS,
      [&](db::Statement& row) {
        auto task = map_task_row(row);
        if (task) {
          if (auto it = checklists->find(task->id); it != checklists->end()) {
            task->checklist = std::move(it->second);
          }
        }
        return task;
      },
      // Tasks with a checklist are a lower bound of all tasks; reserving for them spares the
      // large moves of a growing list.
      checklists->size());
}

Result<std::vector<TagDef>> get_all_tags(db::Connection& conn) {
  return read_list<TagDef>(conn, sql::SELECT_ALL_TAGS, map_tagdef_row);
}

Result<AppState> load_all(db::Connection& conn) {
  AppState state;
  auto areas = read_list<Area>(conn, sql::SELECT_ALL_AREAS, map_area_row);
  if (!areas) return std::unexpected(areas.error());
  state.areas = std::move(*areas);

  auto projects = read_list<Project>(conn, sql::SELECT_ALL_PROJECTS, map_project_row);
  if (!projects) return std::unexpected(projects.error());
  state.projects = std::move(*projects);

  auto headings = read_list<Heading>(conn, sql::SELECT_ALL_HEADINGS, map_heading_row);
  if (!headings) return std::unexpected(headings.error());
  state.headings = std::move(*headings);

  auto tasks = get_all_tasks(conn);
  if (!tasks) return std::unexpected(tasks.error());
  state.tasks = std::move(*tasks);

  auto tags = get_all_tags(conn);
  if (!tags) return std::unexpected(tags.error());
  state.tagDefinitions = std::move(*tags);

  auto blocks = read_list<TimeBlock>(conn, sql::SELECT_ALL_TIMEBLOCKS, map_timeblock_row);
  if (!blocks) return std::unexpected(blocks.error());
  state.timeBlocks = std::move(*blocks);
  return state;
}

}  // namespace models
