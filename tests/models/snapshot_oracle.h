// The snapshot written the slow way, as records: each list read into records through the
// row mappers, every task given its checklist, the records serialized one by one. The
// store's own snapshot is held to it byte for byte.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "models/json_writer.h"
#include "models/list_reader.h"
#include "models/lists.h"
#include "models/records.h"
#include "models/row_mapping.h"
#include "models/sql.h"

namespace testing_support {

// Unreadable checklist rows are skipped and a failing step keeps what was gathered; any
// other unreadable row fails the whole snapshot with its column's message.
inline models::Result<std::string> snapshot_from_records(db::Connection& conn) {
  std::string out = "{";
  const auto list = [&](const char* key, auto&& records) -> models::Result<void> {
    if (!records) return std::unexpected(records.error());
    if (out.size() > 1) out.push_back(',');
    out += std::string("\"") + key + "\":";
    models::serialize(out, *records);
    return {};
  };
  using namespace models;
  if (auto done =
          list("areas", read_list<Area>(conn, sql::select_all<Area>().c_str(), map_row<Area>));
      !done)
    return std::unexpected(done.error());
  if (auto done = list("projects", read_list<Project>(conn, sql::select_all<Project>().c_str(),
                                                      map_row<Project>));
      !done)
    return std::unexpected(done.error());
  if (auto done = list("headings", read_list<Heading>(conn, sql::select_all<Heading>().c_str(),
                                                      map_row<Heading>));
      !done)
    return std::unexpected(done.error());
  std::map<std::string, std::vector<ChecklistItem>> checklists;
  {
    auto stmt = db::prepare(conn,
                            "SELECT id, task_id, text, done, sort_order FROM checklist_items "
                            "ORDER BY sort_order");
    if (!stmt) return std::unexpected(stmt.error());
    for (;;) {
      auto stepped = db::step(*stmt);
      if (!stepped || *stepped == db::Step::done) break;
      auto id = db::column_text(*stmt, 0);
      auto task_id = db::column_text(*stmt, 1);
      auto text = db::column_text(*stmt, 2);
      auto done = db::column_bool(*stmt, 3);
      if (!id || !task_id || !text || !done) continue;
      checklists[*task_id].push_back({std::move(*id), std::move(*text), *done});
    }
  }
  auto tasks = read_list<Task>(conn, sql::select_all<Task>().c_str(), [&](db::Statement& row) {
    auto task = map_row<Task>(row);
    // A second task of the same id (only a damaged table has one) gets no items.
    if (task) {
      if (auto it = checklists.find(task->id); it != checklists.end()) {
        task->checklist = std::move(it->second);
        checklists.erase(it);
      }
    }
    return task;
  });
  if (auto done = list("tasks", tasks); !done) return std::unexpected(done.error());
  if (auto done = list("tagDefinitions", get_all_tags(conn)); !done)
    return std::unexpected(done.error());
  if (auto done = list(
          "timeBlocks",
          read_list<TimeBlock>(conn, sql::select_all<TimeBlock>().c_str(), map_row<TimeBlock>));
      !done)
    return std::unexpected(done.error());
  out.push_back('}');
  return out;
}

}  // namespace testing_support
