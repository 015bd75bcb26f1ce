/*
 * Fills an already migrated database with generated areas, projects, tasks and checklist items in
 * one transaction and yields the task ids in insertion order. Each value cycles through small
 * fixed tables by its index, so the same FillSize always produces the same rows. A failing
 * statement rolls the transaction back and yields that statement's error.
 */
#include "fill_database.h"

#include <cstdio>

namespace bench {
namespace {

// The month cycles through 1 to 12 and the day through 1 to 28, so every result is a real date; n
// = 13 gives month 02, day 14.
std::string day(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "2026-%02d-%02d", 1 + n % 12, 1 + n % 28);
  return buffer;
}

}  // namespace

std::expected<std::vector<std::string>, std::string> fill_database(db::Connection& conn,
                                                                   FillSize size) {
  static const char* const colors[] = {"slate", "amber", "teal", "violet", "cobalt", "emerald"};
  static const char* const statuses[] = {"open", "in_progress", "paused", "completed", "cancelled"};
  static const char* const tag_sets[] = {"[]", R"(["urgent"])", R"(["focus","waiting"])",
                                         R"(["important","urgent","home"])"};
  // One transaction for all rows, so none are kept if any insert fails.
  if (auto begun = db::execute_batch(conn, "BEGIN"); !begun) return std::unexpected(begun.error());
  // The rollback's own result is dropped so the caller sees the error that caused it.
  auto fail = [&](const std::string& error) {
    (void)db::execute_batch(conn, "ROLLBACK");
    return std::unexpected(error);
  };
  // One area per ten projects, rounded up: 25 projects give 3 areas, and project p joins area p %
  // 3.
  const int areas = (size.projects + 9) / 10;
  for (int a = 0; a < areas; ++a) {
    auto done = db::execute(
        conn,
        "INSERT INTO areas (id, title, color, sort_order, description) "
        "VALUES (?1, ?2, ?3, ?4, ?5)",
        {"area-" + std::to_string(a), "Area " + std::to_string(a), std::string(colors[a % 6]),
         std::int64_t{a + 1}, std::string("Work that belongs together")});
    if (!done) return fail(done.error());
  }
  for (int p = 0; p < size.projects; ++p) {
    auto done = db::execute(
        conn,
        "INSERT INTO projects (id, area_id, title, color, sort_order) VALUES (?1, ?2, ?3, ?4, ?5)",
        {"project-" + std::to_string(p), "area-" + std::to_string(p % areas),
         "Project " + std::to_string(p), std::string(colors[p % 6]), std::int64_t{p}});
    if (!done) return fail(done.error());
  }
  // Each statement is prepared once and reused for every row through bind, step and reset.
  auto insert_task = db::prepare(
      conn,
      "INSERT INTO tasks (id, project_id, title, status, \"when\", deadline, start, \"end\", "
      "notes, tags, sort_order) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  auto insert_item = db::prepare(conn,
                                 "INSERT INTO checklist_items (id, task_id, text, done, "
                                 "sort_order) VALUES (?1, ?2, ?3, ?4, ?5)");
  if (!insert_task) return fail(insert_task.error());
  if (!insert_item) return fail(insert_item.error());

  std::vector<std::string> ids;
  ids.reserve(static_cast<std::size_t>(size.tasks));
  for (int t = 0; t < size.tasks; ++t) {
    std::string id = "task-" + std::to_string(t);
    // Tasks are dealt to projects in turn, so sort_order t / projects is the task's place within
    // its project: with 100 projects, task 250 goes to project-50 at position 2. Every seventh
    // task's when is the text Today instead of a date.
    auto bound = db::bind_all(
        *insert_task,
        {id, "project-" + std::to_string(t % size.projects),
         "Task number " + std::to_string(t) + " with a title of ordinary length",
         std::string(statuses[t % 5]),
         t % 7 == 0 ? db::Value(std::string("Today")) : db::Value(day(t)), day(t + 3), day(t),
         day(t + 5),
         std::string("Notes for this task: a sentence or two of context,\nwith a second line."),
         std::string(tag_sets[t % 4]), std::int64_t{t / size.projects}});
    if (!bound) return fail(bound.error());
    if (auto stepped = db::step(*insert_task); !stepped) return fail(stepped.error());
    // Reset before the next bind_all so the statement can run again.
    db::reset(*insert_task);
    for (int c = 0; c < size.checklist_items_per_task; ++c) {
      auto item_bound = db::bind_all(*insert_item, {id + "-item-" + std::to_string(c), id,
                                                    "Checklist step " + std::to_string(c),
                                                    std::int64_t{c % 2}, std::int64_t{c}});
      if (!item_bound) return fail(item_bound.error());
      if (auto stepped = db::step(*insert_item); !stepped) return fail(stepped.error());
      db::reset(*insert_item);
    }
    ids.push_back(std::move(id));
  }
  // A failed commit is rolled back too.
  if (auto committed = db::execute_batch(conn, "COMMIT"); !committed) {
    return fail(committed.error());
  }
  return ids;
}

}  // namespace bench
