#include "models/updates.h"

#include "models/getters.h"
#include "models/json_writer.h"
#include "models/record_kinds.h"
#include "models/row_mapping.h"
#include "models/transaction.h"

namespace models {
namespace {

struct KeyRule {
  std::string_view key;
  std::string fragment;  // the column's SET fragment
  Rule rule;
};

// The keys an update of the kind applies, in the order of its description.
template <typename Record>
const std::vector<KeyRule>& update_keys() {
  static const std::vector<KeyRule> keys = [] {
    std::vector<KeyRule> rules;
    for_each_field<Record>([&](auto i) {
      constexpr auto& field = field_at<Record, i>;
      if (field.update != Rule::none) {
        rules.push_back({field.key, std::string(field.column) + " = ?", field.update});
      }
    });
    if constexpr (requires { Kind<Record>::extra_update_keys; }) {
      for (const ColumnKey& extra : Kind<Record>::extra_update_keys) {
        rules.push_back({extra.key, std::string(extra.column) + " = ?", extra.update});
      }
    }
    return rules;
  }();
  return keys;
}

bool is_valid_status(const std::string& status) {
  return std::ranges::find(TASK_STATUSES, status) != TASK_STATUSES.end();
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
    case Rule::none:
      return std::nullopt;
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
template <typename Record>
Result<bool> apply_update(db::Connection& conn, const Json& data, const std::string& id) {
  std::string sql = "UPDATE " + std::string(Kind<Record>::table) + " SET ";
  std::vector<db::Value> params;
  for (const KeyRule& key : update_keys<Record>()) {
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
template <typename Record, typename Getter, typename Finder>
Result<std::optional<Record>> update_with(db::Connection& conn, const std::string& id,
                                          const Json& data, Getter get, Finder find) {
  // One transaction for the find, the write and the read back: on its own each of them
  // would take and give back the database's locks, and another writer could come between.
  // A read back that fails undoes the write: the answer is the stored row or an error, never
  // a write the page is told nothing of.
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<std::optional<Record>> {
    auto found = find(conn, id);
    if (!found || !*found) return found;
    auto applied = apply_update<Record>(conn, data, id);
    if (!applied) return std::unexpected(applied.error());
    return get(conn, id);
  });
}

// The same for the kinds whose getter reads no more than it takes to find the record.
template <typename Record, typename Getter>
Result<std::optional<Record>> update_with(db::Connection& conn, const std::string& id,
                                          const Json& data, Getter get) {
  return update_with<Record>(conn, id, data, get, get);
}

}  // namespace

Result<std::optional<Area>> update_area(db::Connection& conn, const std::string& id,
                                        const Json& data) {
  return update_with<Area>(conn, id, data, get_area_by_id);
}

Result<std::optional<Project>> update_project(db::Connection& conn, const std::string& id,
                                              const Json& data) {
  return update_with<Project>(conn, id, data, get_project_by_id);
}

Result<std::optional<Heading>> update_heading(db::Connection& conn, const std::string& id,
                                              const Json& data) {
  return update_with<Heading>(conn, id, data, get_heading_by_id);
}

Result<std::optional<Task>> update_task(db::Connection& conn, const std::string& id,
                                        const Json& data) {
  return update_with<Task>(conn, id, data, get_task_by_id, get_task_row_by_id);
}

Result<std::optional<TagDef>> update_tag(db::Connection& conn, const std::string& id,
                                         const Json& data) {
  return update_with<TagDef>(conn, id, data, get_tag_by_id);
}

Result<std::optional<TimeBlock>> update_timeblock(db::Connection& conn, const std::string& id,
                                                  const Json& data) {
  return update_with<TimeBlock>(conn, id, data, get_timeblock_by_id);
}

Result<std::optional<ChecklistItem>> update_checklist_item(db::Connection& conn,
                                                           const std::string& task_id,
                                                           const std::string& item_id,
                                                           const Json& data) {
  return in_write_transaction(conn,
                              [&](db::Connection& conn) -> Result<std::optional<ChecklistItem>> {
                                auto found = get_checklist_item(conn, task_id, item_id);
                                if (!found || !*found) return found;
                                auto applied = apply_update<ChecklistItem>(conn, data, item_id);
                                if (!applied) return std::unexpected(applied.error());
                                if (!*applied) return found;
                                auto item = get_checklist_item(conn, task_id, item_id);
                                if (!item) return std::unexpected(item.error());
                                if (!*item) return std::unexpected("Query returned no rows");
                                return item;
                              });
}

}  // namespace models
