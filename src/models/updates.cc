#include "models/updates.h"

#include <array>
#include <span>

#include "models/getters.h"
#include "models/json_writer.h"
#include "models/row_mapping.h"
#include "models/transaction.h"

namespace models {
namespace {

enum class Rule { text, clearable, integer, flag, boolean, status, json_text };

struct KeyRule {
  const char* key;
  const char* fragment;  // the column's SET fragment
  Rule rule;
};

constexpr std::array AREA_KEYS{
    KeyRule{"title", "title = ?", Rule::text},
    KeyRule{"color", "color = ?", Rule::text},
    KeyRule{"collapsed", "collapsed = ?", Rule::flag},
    KeyRule{"sortOrder", "sort_order = ?", Rule::integer},
    KeyRule{"description", "description = ?", Rule::clearable},
};

constexpr std::array PROJECT_KEYS{
    KeyRule{"title", "title = ?", Rule::text},
    KeyRule{"areaId", "area_id = ?", Rule::text},
    KeyRule{"color", "color = ?", Rule::text},
    KeyRule{"sortOrder", "sort_order = ?", Rule::integer},
    KeyRule{"archived", "archived = ?", Rule::flag},
    KeyRule{"description", "description = ?", Rule::clearable},
};

constexpr std::array HEADING_KEYS{
    KeyRule{"title", "title = ?", Rule::text},
    KeyRule{"sortOrder", "sort_order = ?", Rule::integer},
};

constexpr std::array TASK_KEYS{
    KeyRule{"projectId", "project_id = ?", Rule::text},
    KeyRule{"headingId", "heading_id = ?", Rule::clearable},
    KeyRule{"title", "title = ?", Rule::text},
    KeyRule{"status", "status = ?", Rule::status},
    KeyRule{"when", "\"when\" = ?", Rule::clearable},
    KeyRule{"deadline", "deadline = ?", Rule::clearable},
    KeyRule{"start", "start = ?", Rule::clearable},
    KeyRule{"end", "\"end\" = ?", Rule::clearable},
    KeyRule{"notes", "notes = ?", Rule::clearable},
    KeyRule{"tags", "tags = ?", Rule::json_text},
    KeyRule{"sortOrder", "sort_order = ?", Rule::integer},
    KeyRule{"recurring", "recurring = ?", Rule::clearable},
};

constexpr std::array CHECKLIST_KEYS{
    KeyRule{"text", "text = ?", Rule::text},
    KeyRule{"done", "done = ?", Rule::boolean},
    KeyRule{"sortOrder", "sort_order = ?", Rule::integer},
};

constexpr std::array TAG_KEYS{
    KeyRule{"label", "label = ?", Rule::text},
    KeyRule{"color", "color = ?", Rule::text},
    KeyRule{"sortOrder", "sort_order = ?", Rule::integer},
};

constexpr std::array TIMEBLOCK_KEYS{
    KeyRule{"title", "title = ?", Rule::text},
    KeyRule{"startSlot", "start_slot = ?", Rule::integer},
    KeyRule{"endSlot", "end_slot = ?", Rule::integer},
    KeyRule{"color", "color = ?", Rule::text},
    KeyRule{"taskId", "task_id = ?", Rule::clearable},
    KeyRule{"date", "date = ?", Rule::clearable},
};

bool is_valid_status(const std::string& status) {
  return status == "open" || status == "in_progress" || status == "paused" ||
         status == "completed" || status == "cancelled";
}

// The value a key writes, or nothing when the key does not apply by its rule.
Result<std::optional<db::Value>> value_for(const Json& data, const KeyRule& key) {
  const Json* value = find_key(data, key.key);
  if (!value) return std::nullopt;
  switch (key.rule) {
    case Rule::text:
      if (!value->is_string()) return std::nullopt;
      return db::Value(value->get<std::string>());
    case Rule::clearable:
      if (!value->is_string()) return db::Value(std::monostate{});
      return db::Value(value->get<std::string>());
    case Rule::integer:
      if (!is_json_integer(*value)) return std::nullopt;
      return db::Value(value->get<std::int64_t>());
    case Rule::flag:
      return db::Value(std::int64_t{value->is_boolean() && value->get<bool>() ? 1 : 0});
    case Rule::boolean:
      if (!value->is_boolean()) return std::nullopt;
      return db::Value(std::int64_t{value->get<bool>() ? 1 : 0});
    case Rule::status: {
      if (!value->is_string()) return std::nullopt;
      auto status = value->get<std::string>();
      if (!is_valid_status(status)) return std::unexpected("Invalid status: " + status);
      return db::Value(std::move(status));
    }
    case Rule::json_text: {
      std::string text;
      if (!write_json_value(text, *value)) text = "[]";
      return db::Value(std::move(text));
    }
  }
  return std::nullopt;
}

// Builds and runs the one UPDATE for the keys that apply. Yields whether anything was
// written; nothing is written when a status is invalid or no key applies.
Result<bool> apply_update(db::Connection& conn, const char* table, std::span<const KeyRule> keys,
                          const Json& data, const std::string& id) {
  std::string sql = std::string("UPDATE ") + table + " SET ";
  std::vector<db::Value> params;
  for (const KeyRule& key : keys) {
    auto value = value_for(data, key);
    if (!value) return std::unexpected(value.error());
    if (!*value) continue;
    if (!params.empty()) sql += ", ";
    sql += key.fragment;
    params.push_back(std::move(**value));
  }
  if (params.empty()) return false;
  sql += " WHERE id = ?";
  params.push_back(id);

  auto stmt = db::prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (auto bound = db::bind(*stmt, static_cast<int>(i + 1), params[i]); !bound) {
      return std::unexpected(bound.error());
    }
  }
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  return true;
}

// The shared shape of the six kinds that are found, then read back by their getter. `find`
// reads as much as tells whether the record is there and sound; a damaged row reads as
// absent and is not written.
template <typename Record, typename Getter, typename Finder, std::size_t N>
Result<std::optional<Record>> update_with(db::Connection& conn, const char* table,
                                          const std::array<KeyRule, N>& keys, const std::string& id,
                                          const Json& data, Getter get, Finder find) {
  // One transaction for the find, the write and the read back: on its own each of them
  // would take and give back the database's locks, and another writer could come between.
  if (auto begun = begin_write_transaction(conn); !begun) return std::unexpected(begun.error());
  auto found = find(conn, id);
  if (!found || !*found) {
    rollback_transaction(conn);
    if (!found) return std::unexpected(found.error());
    return std::nullopt;
  }
  auto applied = apply_update(conn, table, keys, data, id);
  if (!applied) {
    rollback_transaction(conn);
    return std::unexpected(applied.error());
  }
  // A record that cannot be read back still keeps its write.
  auto record = get(conn, id);
  if (auto committed = commit_transaction(conn); !committed) {
    return std::unexpected(committed.error());
  }
  return record;
}

// The same for the kinds whose getter reads no more than it takes to find the record.
template <typename Record, typename Getter, std::size_t N>
Result<std::optional<Record>> update_with(db::Connection& conn, const char* table,
                                          const std::array<KeyRule, N>& keys, const std::string& id,
                                          const Json& data, Getter get) {
  return update_with<Record>(conn, table, keys, id, data, get, get);
}

// A checklist item of one task, nothing when the task has no such item, or the error of a
// database that cannot be read.
Found<ChecklistItem> find_checklist_item(db::Connection& conn, const std::string& task_id,
                                         const std::string& item_id) {
  auto stmt = db::prepare(
      conn, "SELECT id, text, done FROM checklist_items WHERE id = ?1 AND task_id = ?2");
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = db::bind_all(*stmt, {item_id, task_id}); !bound) {
    return std::unexpected(bound.error());
  }
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  if (*stepped != db::Step::row) return std::nullopt;
  auto item = map_checklist_row(*stmt);
  if (!item) return std::nullopt;
  return std::move(*item);
}

Result<ChecklistItem> read_back_checklist_item(db::Connection& conn, const std::string& item_id) {
  auto stmt = db::prepare(conn, "SELECT id, text, done FROM checklist_items WHERE id = ?1");
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = db::bind_all(*stmt, {item_id}); !bound) return std::unexpected(bound.error());
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  if (*stepped != db::Step::row) return std::unexpected("Query returned no rows");
  return map_checklist_row(*stmt);
}

}  // namespace

Result<std::optional<Area>> update_area(db::Connection& conn, const std::string& id,
                                        const Json& data) {
  return update_with<Area>(conn, "areas", AREA_KEYS, id, data, get_area_by_id);
}

Result<std::optional<Project>> update_project(db::Connection& conn, const std::string& id,
                                              const Json& data) {
  return update_with<Project>(conn, "projects", PROJECT_KEYS, id, data, get_project_by_id);
}

Result<std::optional<Heading>> update_heading(db::Connection& conn, const std::string& id,
                                              const Json& data) {
  return update_with<Heading>(conn, "headings", HEADING_KEYS, id, data, get_heading_by_id);
}

Result<std::optional<Task>> update_task(db::Connection& conn, const std::string& id,
                                        const Json& data) {
  return update_with<Task>(conn, "tasks", TASK_KEYS, id, data, get_task_by_id, get_task_row_by_id);
}

Result<std::optional<TagDef>> update_tag(db::Connection& conn, const std::string& id,
                                         const Json& data) {
  return update_with<TagDef>(conn, "tag_definitions", TAG_KEYS, id, data, get_tag_by_id);
}

Result<std::optional<TimeBlock>> update_timeblock(db::Connection& conn, const std::string& id,
                                                  const Json& data) {
  return update_with<TimeBlock>(conn, "timeblocks", TIMEBLOCK_KEYS, id, data, get_timeblock_by_id);
}

Result<std::optional<ChecklistItem>> update_checklist_item(db::Connection& conn,
                                                           const std::string& task_id,
                                                           const std::string& item_id,
                                                           const Json& data) {
  if (auto begun = begin_write_transaction(conn); !begun) return std::unexpected(begun.error());
  auto found = find_checklist_item(conn, task_id, item_id);
  if (!found || !*found) {
    rollback_transaction(conn);
    return found;
  }
  auto applied = apply_update(conn, "checklist_items", CHECKLIST_KEYS, data, item_id);
  if (!applied || !*applied) {
    rollback_transaction(conn);
    if (!applied) return std::unexpected(applied.error());
    return found;
  }
  auto item = read_back_checklist_item(conn, item_id);
  if (auto committed = commit_transaction(conn); !committed) {
    return std::unexpected(committed.error());
  }
  if (!item) return std::unexpected(item.error());
  return std::optional<ChecklistItem>(std::move(*item));
}

}  // namespace models
