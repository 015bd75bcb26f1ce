// Compact JSON output with the store's rules: members in field order, absent optionals
// left out, only " \ and U+0000..U+001F escaped, exact 64-bit integers.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/records.h"

namespace models {

void write_string(std::string& out, std::string_view text);
void write_integer(std::string& out, std::int64_t value);
void write_bool(std::string& out, bool value);
void write_string_array(std::string& out, const std::vector<std::string>& items);

// Any JSON value by the same rules; object members come in ascending key order.
// Yields false (and leaves `out` as it was) for a value with no JSON text, such as
// a non-finite number or a string of invalid UTF-8, and for one nested deeper than
// text::MAX_JSON_DEPTH.
bool write_json_value(std::string& out, const nlohmann::json& value);

// A task row read in place for the snapshot, its texts valid until the statement steps:
// `tags_json` is the tag list already as JSON, `checklist_json` the items' JSON objects
// joined by commas (without the brackets).
struct TaskRowView {
  std::string_view id;
  std::string_view projectId;
  std::string_view title;
  std::string_view status;
  std::optional<std::string_view> when;
  std::optional<std::string_view> deadline;
  std::optional<std::string_view> start;
  std::optional<std::string_view> end;
  std::optional<std::string_view> notes;
  std::string_view tags_json;
  std::string_view checklist_json;
  std::optional<std::string_view> headingId;
  std::int64_t sortOrder = 0;
  std::optional<std::string_view> recurring;
};

// A checklist row read in place.
struct ChecklistItemView {
  std::string_view id;
  std::string_view text;
  bool done = false;
};

void serialize(std::string& out, const Area& area);
void serialize(std::string& out, const Project& project);
void serialize(std::string& out, const Heading& heading);
void serialize(std::string& out, const ChecklistItem& item);
void serialize(std::string& out, const Task& task);
void serialize(std::string& out, const TaskRowView& task);
void serialize(std::string& out, const ChecklistItemView& item);
void serialize(std::string& out, const TagDef& tag);
void serialize(std::string& out, const TimeBlock& block);

// A list of records as a JSON array.
template <typename Record>
void serialize(std::string& out, const std::vector<Record>& records) {
  out.push_back('[');
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i) out.push_back(',');
    serialize(out, records[i]);
  }
  out.push_back(']');
}

// An absent record as null.
template <typename Record>
void serialize(std::string& out, const std::optional<Record>& record) {
  if (record) {
    serialize(out, *record);
  } else {
    out += "null";
  }
}

}  // namespace models
