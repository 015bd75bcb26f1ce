#include "models/snapshot_json.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "models/json_writer.h"
#include "models/list_reader.h"
#include "models/record_kinds.h"
#include "models/row_mapping.h"
#include "models/sql.h"

namespace models {
namespace {

// A row's columns read in place, valid until the statement steps: each text as a view
// (absent for NULL), each number as it is.
template <typename Record>
struct RowInPlace {
  static constexpr std::size_t size = columns_of<Record>().size();
  std::array<std::optional<std::string_view>, size> texts{};
  std::array<std::int64_t, size> numbers{};
};

// Reads every column of the kind by its member's type. The error is that of the lowest
// failing column, as a reading in column order would stop at.
template <typename Record>
Result<void> read_in_place(db::Statement& row, RowInPlace<Record>& values) {
  int failed_at = -1;
  std::string error;
  const auto fail = [&](int col, std::string message) {
    if (failed_at >= 0 && failed_at < col) return;
    failed_at = col;
    error = std::move(message);
  };
  for_each_field<Record>([&](auto i) {
    constexpr auto& field = field_at<Record, i>;
    constexpr int col = column_index<Record>(field.column);
    using Value = std::remove_cvref_t<decltype(std::declval<Record&>().*field.member)>;
    if constexpr (col < 0) {
      // no column: nothing to read
    } else if constexpr (std::is_same_v<Value, std::int64_t>) {
      if (auto number = db::column_integer(row, col)) {
        values.numbers[col] = *number;
      } else {
        fail(col, std::move(number.error()));
      }
    } else if constexpr (std::is_same_v<Value, bool>) {
      if (auto flag = db::column_bool(row, col)) {
        values.numbers[col] = *flag ? 1 : 0;
      } else {
        fail(col, std::move(flag.error()));
      }
    } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
      if (auto text = db::column_optional_text_view(row, col)) {
        values.texts[col] = *text;
      } else {
        fail(col, std::move(text.error()));
      }
    } else {
      // A text, or the tags' JSON text.
      if (auto text = db::column_text_view(row, col)) {
        values.texts[col] = *text;
      } else {
        fail(col, std::move(text.error()));
      }
    }
  });
  if (failed_at >= 0) return std::unexpected(std::move(error));
  return {};
}

// Writes the row as the record's JSON object would read; `write_list_member` writes the
// members that are no column (a task's checklist).
template <typename Record, typename WriteListMember>
void write_in_place(std::string& out, const RowInPlace<Record>& values,
                    WriteListMember write_list_member) {
  ObjectWriter w(out);
  for_each_field<Record>([&](auto i) {
    constexpr auto& field = field_at<Record, i>;
    constexpr int col = column_index<Record>(field.column);
    using Value = std::remove_cvref_t<decltype(std::declval<Record&>().*field.member)>;
    if constexpr (col < 0) {
      w.key(field.key);
      write_list_member(values);
    } else if constexpr (std::is_same_v<Value, std::int64_t>) {
      w.integer(field.key, values.numbers[col]);
    } else if constexpr (std::is_same_v<Value, bool>) {
      w.boolean(field.key, values.numbers[col] != 0);
    } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
      w.optional_text(field.key, values.texts[col]);
    } else if constexpr (std::is_same_v<Value, std::string>) {
      w.text(field.key, *values.texts[col]);
    } else {
      w.key(field.key);
      write_tags_json(out, *values.texts[col]);
    }
  });
  w.close();
}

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

// An item whose values break the rules is skipped, so such an item costs only itself; a
// failing step fails the read, since what was gathered is only part of the items. The
// statement reads an item's own columns, then its task's id.
Result<ChecklistGroups> read_checklist_groups(db::Connection& conn) {
  auto stmt = db::prepare(conn, sql::SELECT_ALL_CHECKLIST_ITEMS_BY_TASK);
  if (!stmt) return std::unexpected(stmt.error());
  constexpr int task_id_column = static_cast<int>(columns_of<ChecklistItem>().size());
  ChecklistGroups result = take_spare_groups();
  RowInPlace<ChecklistItem> item;
  for (;;) {
    auto stepped = db::step(*stmt);
    if (!stepped) {
      keep_spare_groups(std::move(result));
      return std::unexpected(stepped.error());
    }
    if (*stepped == db::Step::done) break;
    auto task_id = db::column_text_view(*stmt, task_id_column);
    if (!task_id || !read_in_place(*stmt, item)) continue;
    if (result.groups.empty() || result.id_of(result.groups.back()) != *task_id) {
      result.groups.push_back(
          {result.task_ids.size(), task_id->size(), result.items.size(), result.items.size()});
      result.task_ids += *task_id;
    } else {
      result.items.push_back(',');
    }
    write_in_place(result.items, item, [](const auto&) {});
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
  auto stmt = db::prepare(conn, sql::select_all<Task>());
  if (!stmt) return std::unexpected(stmt.error());
  constexpr int id_column = column_index<Task>("id");
  RowInPlace<Task> task;
  out.push_back('[');
  for (bool first = true;; first = false) {
    auto stepped = db::step(*stmt);
    if (!stepped) return std::unexpected(stepped.error());
    if (*stepped == db::Step::done) break;
    if (auto read = read_in_place(*stmt, task); !read) return std::unexpected(read.error());
    if (!first) out.push_back(',');
    write_in_place(out, task, [&](const RowInPlace<Task>& row) {
      out.push_back('[');
      out += checklists->take(*row.texts[id_column]);
      out.push_back(']');
    });
  }
  out.push_back(']');
  return {};
}

template <typename Record>
Result<void> write_list(db::Connection& conn, std::string& out) {
  auto records = read_list<Record>(conn, sql::select_all<Record>().c_str(), map_row<Record>);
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
      std::pair{"{\"areas\":", &write_list<Area>},
      std::pair{",\"projects\":", &write_list<Project>},
      std::pair{",\"headings\":", &write_list<Heading>},
      std::pair{",\"tasks\":", &write_tasks},
      std::pair{",\"tagDefinitions\":", &write_list<TagDef>},
      std::pair{",\"timeBlocks\":", &write_list<TimeBlock>},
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
