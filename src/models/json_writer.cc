#include "models/json_writer.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "text/json_depth.h"

namespace models {
namespace {

// Members are written with a leading comma except the first; `first` tracks that.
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

}  // namespace

void write_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out.reserve(out.size() + text.size() + 2);
  out.push_back('"');
  // Copy runs that need no escape in one go; snapshots are megabytes of mostly plain text.
  std::size_t run_start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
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
      if (depth >= text::MAX_JSON_DEPTH) return false;
      out.push_back('[');
      bool first = true;
      for (const auto& element : value) {
        if (!first) out.push_back(',');
        first = false;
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
      return false;
  }
}

}  // namespace

bool write_json_value(std::string& out, const nlohmann::json& value) {
  const std::size_t mark = out.size();
  if (append_json_value(out, value, 0)) return true;
  out.resize(mark);
  return false;
}

void serialize(std::string& out, const Area& area) {
  ObjectWriter w(out);
  w.text("id", area.id);
  w.text("title", area.title);
  w.text("color", area.color);
  w.boolean("collapsed", area.collapsed);
  w.integer("sortOrder", area.sortOrder);
  w.optional_text("description", area.description);
  w.close();
}

void serialize(std::string& out, const Project& project) {
  ObjectWriter w(out);
  w.text("id", project.id);
  w.text("areaId", project.areaId);
  w.text("title", project.title);
  w.text("color", project.color);
  w.integer("sortOrder", project.sortOrder);
  w.boolean("archived", project.archived);
  w.optional_text("description", project.description);
  w.close();
}

void serialize(std::string& out, const Heading& heading) {
  ObjectWriter w(out);
  w.text("id", heading.id);
  w.text("projectId", heading.projectId);
  w.text("title", heading.title);
  w.integer("sortOrder", heading.sortOrder);
  w.close();
}

namespace {

// Records and row views share one member order.
template <typename Item>
void write_checklist_item(std::string& out, const Item& item) {
  ObjectWriter w(out);
  w.text("id", item.id);
  w.text("text", item.text);
  w.boolean("done", item.done);
  w.close();
}

template <typename TaskLike, typename WriteTags, typename WriteChecklist>
void write_task(std::string& out, const TaskLike& task, WriteTags write_tags,
                WriteChecklist write_checklist) {
  ObjectWriter w(out);
  w.text("id", task.id);
  w.text("projectId", task.projectId);
  w.text("title", task.title);
  w.text("status", task.status);
  w.optional_text("when", task.when);
  w.optional_text("deadline", task.deadline);
  w.optional_text("start", task.start);
  w.optional_text("end", task.end);
  w.optional_text("notes", task.notes);
  w.key("tags");
  write_tags();
  w.key("checklist");
  write_checklist();
  w.optional_text("headingId", task.headingId);
  w.integer("sortOrder", task.sortOrder);
  w.optional_text("recurring", task.recurring);
  w.close();
}

}  // namespace

void serialize(std::string& out, const ChecklistItem& item) { write_checklist_item(out, item); }

void serialize(std::string& out, const ChecklistItemView& item) { write_checklist_item(out, item); }

void serialize(std::string& out, const Task& task) {
  write_task(
      out, task, [&] { write_string_array(out, task.tags); },
      [&] { serialize(out, task.checklist); });
}

void serialize(std::string& out, const TaskRowView& task) {
  write_task(
      out, task, [&] { out += task.tags_json; },
      [&] {
        out.push_back('[');
        out += task.checklist_json;
        out.push_back(']');
      });
}

void serialize(std::string& out, const TagDef& tag) {
  ObjectWriter w(out);
  w.text("id", tag.id);
  w.text("label", tag.label);
  w.text("color", tag.color);
  w.integer("sortOrder", tag.sortOrder);
  w.close();
}

void serialize(std::string& out, const TimeBlock& block) {
  ObjectWriter w(out);
  w.text("id", block.id);
  w.text("title", block.title);
  w.integer("startSlot", block.startSlot);
  w.integer("endSlot", block.endSlot);
  w.text("color", block.color);
  w.optional_text("taskId", block.taskId);
  w.optional_text("date", block.date);
  w.close();
}

}  // namespace models
