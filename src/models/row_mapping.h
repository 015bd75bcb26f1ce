// Turning result rows into records, by the kind's description: a row holds the kind's
// columns in their order. Each mapping yields the record or the error of its first failing
// column.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "db/sqlite.h"
#include "models/record_kinds.h"
#include "models/records.h"
#include "models/result.h"

namespace models {

// The `tags` column's text as a list of labels; anything but a JSON array of strings
// gives an empty list.
std::vector<std::string> parse_tags(std::string_view text);
// Appends what write_string_array(out, parse_tags(text)) appends, without the list.
void write_tags_json(std::string& out, std::string_view text);

namespace detail {

// One column read as the member's type; a list of strings is the tags column's JSON text.
template <typename Value>
Result<Value> read_column(db::Statement& row, int col) {
  if constexpr (std::is_same_v<Value, std::string>) {
    return db::column_text(row, col);
  } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
    return db::column_optional_text(row, col);
  } else if constexpr (std::is_same_v<Value, std::int64_t>) {
    return db::column_integer(row, col);
  } else if constexpr (std::is_same_v<Value, bool>) {
    return db::column_bool(row, col);
  } else {
    static_assert(std::is_same_v<Value, std::vector<std::string>>);
    auto text = db::column_text_view(row, col);
    if (!text) return std::unexpected(std::move(text.error()));
    return parse_tags(*text);
  }
}

}  // namespace detail

// Every member with a column; the rest keep their defaults (a task's checklist).
template <typename Record>
Result<Record> map_row(db::Statement& row) {
  Record record;
  // The error of the lowest failing column, as a reading in column order would stop at.
  int failed_at = -1;
  std::string error;
  for_each_field<Record>([&](auto i) {
    constexpr auto& field = field_at<Record, i>;
    if constexpr (!field.column.empty()) {
      constexpr int col = column_index<Record>(field.column);
      using Value = std::remove_cvref_t<decltype(record.*field.member)>;
      auto value = detail::read_column<Value>(row, col);
      if (value) {
        record.*field.member = std::move(*value);
      } else if (failed_at < 0 || col < failed_at) {
        failed_at = col;
        error = std::move(value.error());
      }
    }
  });
  if (failed_at >= 0) return std::unexpected(std::move(error));
  return record;
}

}  // namespace models
