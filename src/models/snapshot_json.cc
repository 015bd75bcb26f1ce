#include "models/snapshot_json.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "models/json_writer.h"
#include "models/list_reader.h"
#include "models/row_mapping.h"
#include "models/sql.h"

namespace models {
namespace {

// Reads columns in order, as the record mappers do, and keeps the first failure; once a
// column has failed the later ones are not read.
struct RowReader {
  db::Statement& row;
  std::optional<std::string> error;

  template <typename Value, typename Read>
  Value take(Read read) {
    if (error) return Value{};
    auto value = read();
    if (!value) {
      error = std::move(value.error());
      return Value{};
    }
    return *value;
  }
  std::string_view text(int col) {
    return take<std::string_view>([&] { return db::column_text_view(row, col); });
  }
  std::optional<std::string_view> optional_text(int col) {
    return take<std::optional<std::string_view>>(
        [&] { return db::column_optional_text_view(row, col); });
  }
  std::int64_t integer(int col) {
    return take<std::int64_t>([&] { return db::column_integer(row, col); });
  }
};

// Every readable checklist item as JSON, one run of text per task. The rows come ordered
// by task id, so the groups are in ascending id order and can be found by bisection.
struct ChecklistGroups {
  struct Group {
    std::size_t id_begin = 0;
    std::size_t id_size = 0;
    std::size_t items_begin = 0;
    std::size_t items_end = 0;
    bool taken = false;
  };
  std::string task_ids;  // the groups' task ids back to back
  std::string items;     // each group's items joined by commas
  std::vector<Group> groups;

  std::string_view id_of(const Group& group) const {
    return std::string_view(task_ids).substr(group.id_begin, group.id_size);
  }

  // The items of task `id` the first time it asks; a second task of the same id (only a
  // damaged table has one) gets none, as the record reader gives it.
  std::string_view take(std::string_view id) {
    const auto found = std::lower_bound(
        groups.begin(), groups.end(), id,
        [&](const Group& group, std::string_view wanted) { return id_of(group) < wanted; });
    if (found == groups.end() || found->taken || id_of(*found) != id) return {};
    found->taken = true;
    return std::string_view(items).substr(found->items_begin,
                                          found->items_end - found->items_begin);
  }
};

// The groups' buffers, tens of megabytes for a large store, kept from one snapshot to the next
// so each does not allocate and fault them in afresh. A snapshot taken while another runs on
// some other thread makes buffers of its own.
std::mutex spare_groups_lock;
std::optional<ChecklistGroups> spare_groups;

ChecklistGroups take_spare_groups() {
  std::lock_guard lock(spare_groups_lock);
  ChecklistGroups groups = spare_groups ? std::move(*spare_groups) : ChecklistGroups{};
  spare_groups.reset();
  groups.task_ids.clear();
  groups.items.clear();
  groups.groups.clear();
  return groups;
}

void keep_spare_groups(ChecklistGroups groups) {
  std::lock_guard lock(spare_groups_lock);
  spare_groups = std::move(groups);
}

// Unreadable rows are skipped and a failing step keeps what was gathered, so a damaged
// item costs only itself.
Result<ChecklistGroups> read_checklist_groups(db::Connection& conn) {
  auto stmt = db::prepare(conn, sql::SELECT_ALL_CHECKLIST_ITEMS_BY_TASK);
  if (!stmt) return std::unexpected(stmt.error());
  ChecklistGroups result = take_spare_groups();
  for (;;) {
    auto stepped = db::step(*stmt);
    if (!stepped || *stepped == db::Step::done) break;
    auto id = db::column_text_view(*stmt, 0);
    auto task_id = db::column_text_view(*stmt, 1);
    auto text = db::column_text_view(*stmt, 2);
    auto done = db::column_bool(*stmt, 3);
    if (!id || !task_id || !text || !done) continue;
    if (result.groups.empty() || result.id_of(result.groups.back()) != *task_id) {
      result.groups.push_back(
          {result.task_ids.size(), task_id->size(), result.items.size(), result.items.size()});
      result.task_ids += *task_id;
    } else {
      result.items.push_back(',');
    }
    serialize(result.items, ChecklistItemView{*id, *text, *done});
    result.groups.back().items_end = result.items.size();
  }
  return result;
}

Result<void> write_tasks(db::Connection& conn, std::string& out) {
  auto checklists = read_checklist_groups(conn);
  if (!checklists) return std::unexpected(checklists.error());
  // Whatever the outcome, the groups' buffers serve the next snapshot.
  struct KeepSpare {
    ChecklistGroups& groups;
    ~KeepSpare() { keep_spare_groups(std::move(groups)); }
  } keep{*checklists};
  auto stmt = db::prepare(conn, sql::SELECT_ALL_TASKS);
  if (!stmt) return std::unexpected(stmt.error());
  std::string tags_json;
  out.push_back('[');
  for (bool first = true;; first = false) {
    auto stepped = db::step(*stmt);
    if (!stepped) return std::unexpected(stepped.error());
    if (*stepped == db::Step::done) break;
    RowReader row{*stmt, std::nullopt};
    TaskRowView task;
    task.id = row.text(0);
    task.projectId = row.text(1);
    task.headingId = row.optional_text(2);
    task.title = row.text(3);
    task.status = row.text(4);
    task.when = row.optional_text(5);
    task.deadline = row.optional_text(6);
    task.start = row.optional_text(7);
    task.end = row.optional_text(8);
    task.notes = row.optional_text(9);
    const std::string_view tags_text = row.text(10);
    task.sortOrder = row.integer(11);
    task.recurring = row.optional_text(12);
    if (row.error) return std::unexpected(std::move(*row.error));
    tags_json.clear();
    write_tags_json(tags_json, tags_text);
    task.tags_json = tags_json;
    task.checklist_json = checklists->take(task.id);
    if (!first) out.push_back(',');
    serialize(out, task);
  }
  out.push_back(']');
  return {};
}

template <typename Record, typename Mapper>
Result<void> write_list(db::Connection& conn, std::string& out, const char* sql, Mapper map) {
  auto records = read_list<Record>(conn, sql, map);
  if (!records) return std::unexpected(records.error());
  serialize(out, *records);
  return {};
}

// The last snapshot's size: the next one is much the same, so its buffer is allocated once
// instead of growing (and being copied) several times over megabytes.
std::atomic<std::size_t> last_snapshot_size{0};

}  // namespace

Result<SnapshotJson> read_snapshot_json(db::Connection& conn) {
  SnapshotJson snapshot;
  std::string& out = snapshot.text;
  const std::size_t expected = last_snapshot_size.load(std::memory_order_relaxed);
  out.reserve(expected + expected / 8 + 256);
  const auto lists = {
      std::pair{"{\"areas\":",
                +[](db::Connection& c, std::string& o) {
                  return write_list<Area>(c, o, sql::SELECT_ALL_AREAS, map_area_row);
                }},
      std::pair{",\"projects\":",
                +[](db::Connection& c, std::string& o) {
                  return write_list<Project>(c, o, sql::SELECT_ALL_PROJECTS, map_project_row);
                }},
      std::pair{",\"headings\":",
                +[](db::Connection& c, std::string& o) {
                  return write_list<Heading>(c, o, sql::SELECT_ALL_HEADINGS, map_heading_row);
                }},
      std::pair{",\"tasks\":",
                +[](db::Connection& c, std::string& o) { return write_tasks(c, o); }},
      std::pair{",\"tagDefinitions\":",
                +[](db::Connection& c, std::string& o) {
                  return write_list<TagDef>(c, o, sql::SELECT_ALL_TAGS, map_tagdef_row);
                }},
      std::pair{",\"timeBlocks\":",
                +[](db::Connection& c, std::string& o) {
                  return write_list<TimeBlock>(c, o, sql::SELECT_ALL_TIMEBLOCKS, map_timeblock_row);
                }},
  };
  for (const auto& [key, write] : lists) {
    out += key;
    if (auto written = write(conn, out); !written) return std::unexpected(written.error());
  }
  out.push_back('}');
  last_snapshot_size.store(out.size(), std::memory_order_relaxed);
  return snapshot;
}

}  // namespace models
