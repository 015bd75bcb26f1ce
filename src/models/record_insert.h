// Inserting a record's row from its members, by the kind's description.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "db/sqlite.h"
#include "models/json_writer.h"
#include "models/record_kinds.h"
#include "models/result.h"
#include "models/sql.h"

namespace models {

// A member as the value its column stores.
template <typename Value>
inline db::Value column_value(const Value& value) {
  if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
    if (!value) return std::monostate{};
    return *value;
  } else if constexpr (std::is_same_v<Value, bool>) {
    return std::int64_t{value ? 1 : 0};
  } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
    std::string text;
    write_string_array(text, value);
    return text;
  } else {
    return value;
  }
}

// The record's row, every column bound from its member.
template <typename Record>
Result<void> insert_record(db::Connection& conn, const Record& record) {
  auto stmt = db::prepare(conn, sql::insert<Record>());
  if (!stmt) return std::unexpected(stmt.error());
  Result<void> bound;
  for_each_field<Record>([&](auto i) {
    constexpr auto& field = field_at<Record, i>;
    constexpr int col = column_index<Record>(field.column);
    if constexpr (col >= 0) {
      if (bound) bound = db::bind(*stmt, col + 1, column_value(record.*field.member));
    }
  });
  if (!bound) return bound;
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  return {};
}

}  // namespace models
