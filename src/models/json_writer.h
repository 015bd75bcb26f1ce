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

// An object written member by member: each member's key and value, with a leading comma
// except the first; close() ends the object.
struct ObjectWriter {
  std::string& out;
  bool first = true;

  explicit ObjectWriter(std::string& o) : out(o) { out.push_back('{'); }

  void key(std::string_view name) {
    if (!first) out.push_back(',');
    first = false;
    out.push_back('"');
    out.append(name);
    out += "\":";
  }
  void text(std::string_view name, std::string_view value) {
    key(name);
    write_string(out, value);
  }
  // Absent values are left out.
  template <typename Text>
  void optional_text(std::string_view name, const std::optional<Text>& value) {
    if (value) text(name, *value);
  }
  void integer(std::string_view name, std::int64_t value) {
    key(name);
    write_integer(out, value);
  }
  void boolean(std::string_view name, bool value) {
    key(name);
    write_bool(out, value);
  }
  void close() { out.push_back('}'); }
};

// Each record by its kind's description: its members in order, absent optionals left out.
void serialize(std::string& out, const Area& area);
void serialize(std::string& out, const Project& project);
void serialize(std::string& out, const Heading& heading);
void serialize(std::string& out, const ChecklistItem& item);
void serialize(std::string& out, const Task& task);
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
