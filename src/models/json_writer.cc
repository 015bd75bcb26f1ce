/*
 * Writes compact JSON text into a caller's string: quoted escaped strings, integers, booleans,
 * string arrays, arbitrary nlohmann values and every record kind. Records go through a
 * compile-time loop over their field descriptions, each member dispatched by its C++ type to an
 * ObjectWriter method, a string array or a nested serialize. Arbitrary values recurse with a depth
 * bound, and on failure the partial output is cut back.
 */
#include "models/json_writer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "models/record_kinds.h"
#include "text/json_depth.h"

namespace models {

void write_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  // Reserves room for the text plus its two quotes; escapes may still grow the string further.
  out.reserve(out.size() + text.size() + 2);
  out.push_back('"');
  // Copy runs that need no escape in one go; snapshots are megabytes of mostly plain text.
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Bytes at 0x80 and above pass through unchanged, so UTF-8 text is copied as it is.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    // Flushes the plain run before the escape: for the text a"b this appends a, then
    // backslash-quote, and the final append adds b.
    out.append(text.data() + run_start, i - run_start);
    run_start = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += "\\u00";
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0x0F]);
    }
  }
  out.append(text.data() + run_start, text.size() - run_start);
  out.push_back('"');
}

void write_integer(std::string& out, std::int64_t value) {
  // Twenty-four bytes hold the longest 64-bit value, -9223372036854775808 at twenty characters.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void write_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void write_string_array(std::string& out, const std::vector<std::string>& items) {
  out.push_back('[');
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out.push_back(',');
    write_string(out, items[i]);
  }
  out.push_back(']');
}

namespace {

// Recursive, so bounded: the depth stops at the input limit, far from the stack's end.
bool append_json_value(std::string& out, const nlohmann::json& value, std::size_t depth) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      out += "null";
      return true;
    case nlohmann::json::value_t::boolean:
      write_bool(out, value.get<bool>());
      return true;
    case nlohmann::json::value_t::number_integer:
      write_integer(out, value.get<std::int64_t>());
      return true;
    case nlohmann::json::value_t::number_unsigned: {
      char buffer[24];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.get<std::uint64_t>());
      out.append(buffer, end);
      return true;
    }
    case nlohmann::json::value_t::number_float: {
      const double number = value.get<double>();
      // JSON has no text for NaN or infinity, so such a number fails the whole value.
      if (!std::isfinite(number)) return false;
      out += value.dump();
      return true;
    }
    case nlohmann::json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      write_string(out, text);
      return true;
    }
    case nlohmann::json::value_t::array: {
      // The outermost container is at depth 0, so containers nest at most MAX_JSON_DEPTH levels
      // before the value is refused.
      if (depth >= text::MAX_JSON_DEPTH) return false;
      out.push_back('[');
      bool first = true;
      for (const auto& element : value) {
        if (!first) out.push_back(',');
        first = false;
        // A failure deeper down returns at once, leaving partial text that write_json_value later
        // removes.
        if (!append_json_value(out, element, depth + 1)) return false;
      }
      out.push_back(']');
      return true;
    }
    case nlohmann::json::value_t::object: {
      if (depth >= text::MAX_JSON_DEPTH) return false;
      // nlohmann::json keeps members in a std::map, so they come in ascending key order.
      out.push_back('{');
      bool first = true;
      for (const auto& [key, element] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        write_string(out, key);
        out.push_back(':');
        if (!append_json_value(out, element, depth + 1)) return false;
      }
      out.push_back('}');
      return true;
    }
    default:
      // Other types, such as binary or discarded values, have no JSON text.
      return false;
  }
}

}  // namespace

bool write_json_value(std::string& out, const nlohmann::json& value) {
  const std::size_t mark = out.size();
  if (append_json_value(out, value, 0)) return true;
  // Undoes whatever a failed recursion appended, so out ends as it began.
  out.resize(mark);
  return false;
}

namespace {

template <typename Value>
void write_member(ObjectWriter& w, std::string_view key, const Value& value) {
  if constexpr (std::is_same_v<Value, std::string>) {
    w.text(key, value);
  } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
    w.optional_text(key, value);
  } else if constexpr (std::is_same_v<Value, std::int64_t>) {
    w.integer(key, value);
  } else if constexpr (std::is_same_v<Value, bool>) {
    w.boolean(key, value);
  } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
    // Keys come from field descriptions and are written without escaping by ObjectWriter::key.
    w.key(key);
    write_string_array(w.out, value);
  } else {
    // Anything else, such as a task's checklist vector, goes to the matching serialize overload.
    w.key(key);
    serialize(w.out, value);
  }
}

// Every member by the kind's description, in its order.
template <typename Record>
void write_record(std::string& out, const Record& record) {
  ObjectWriter w(out);
  // Calls the lambda once per field index at compile time, so field_at and the member pointer
  // resolve without a runtime lookup.
  for_each_field<Record>([&](auto i) {
    constexpr auto& field = field_at<Record, i>;
    write_member(w, field.key, record.*field.member);
  });
  w.close();
}

}  // namespace

// One overload per record kind, so callers and the vector and optional templates find them by
// type.
void serialize(std::string& out, const Area& area) { write_record(out, area); }
void serialize(std::string& out, const Project& project) { write_record(out, project); }
void serialize(std::string& out, const Heading& heading) { write_record(out, heading); }
void serialize(std::string& out, const ChecklistItem& item) { write_record(out, item); }
void serialize(std::string& out, const Task& task) { write_record(out, task); }
void serialize(std::string& out, const TagDef& tag) { write_record(out, tag); }
void serialize(std::string& out, const TimeBlock& block) { write_record(out, block); }

}  // namespace models
