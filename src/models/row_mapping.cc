#include "models/row_mapping.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "models/json_writer.h"

namespace models {

// Each field is read in column order; the first failing column ends the mapping.
#define READ_OR_FAIL(target, reader)                                \
  do {                                                              \
    auto value_ = (reader);                                         \
    if (!value_) return std::unexpected(std::move(value_).error()); \
    target = std::move(*value_);                                    \
  } while (false)

namespace {

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The shape the store itself writes: an array of strings without escapes. Calls `each`
// with every label in order and yields true; yields false for any other text (possibly
// after some calls), which then goes to the full JSON parser.
template <typename Each>
bool visit_plain_tags(std::string_view text, Each each) {
  std::size_t i = 0;
  auto skip_space = [&] {
    while (i < text.size() && is_json_space(text[i])) ++i;
  };
  skip_space();
  if (i == text.size() || text[i++] != '[') return false;
  skip_space();
  if (i < text.size() && text[i] == ']') {
    ++i;
  } else {
    for (;;) {
      if (i == text.size() || text[i++] != '"') return false;
      const std::size_t start = i;
      while (i < text.size() && text[i] != '"') {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c < 0x20) return false;
        ++i;
      }
      if (i == text.size()) return false;
      each(text.substr(start, i - start));
      ++i;
      skip_space();
      if (i == text.size()) return false;
      if (text[i] == ']') {
        ++i;
        break;
      }
      if (text[i++] != ',') return false;
      skip_space();
    }
  }
  skip_space();
  return i == text.size();
}

}  // namespace

std::vector<std::string> parse_tags(std::string_view text) {
  std::vector<std::string> tags;
  if (visit_plain_tags(text, [&](std::string_view tag) { tags.emplace_back(tag); })) return tags;
  tags.clear();
  const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_array()) return tags;
  tags.reserve(parsed.size());
  for (const auto& element : parsed) {
    if (!element.is_string()) return {};
    tags.push_back(element.get<std::string>());
  }
  return tags;
}

void write_tags_json(std::string& out, std::string_view text) {
  const std::size_t mark = out.size();
  out.push_back('[');
  bool first = true;
  const bool plain = visit_plain_tags(text, [&](std::string_view tag) {
    if (!first) out.push_back(',');
    first = false;
    write_string(out, tag);
  });
  if (plain) {
    out.push_back(']');
    return;
  }
  out.resize(mark);
  write_string_array(out, parse_tags(text));
}

Result<Area> map_area_row(db::Statement& row) {
  Area area;
  READ_OR_FAIL(area.id, db::column_text(row, 0));
  READ_OR_FAIL(area.title, db::column_text(row, 1));
  READ_OR_FAIL(area.color, db::column_text(row, 2));
  READ_OR_FAIL(area.collapsed, db::column_bool(row, 3));
  READ_OR_FAIL(area.sortOrder, db::column_integer(row, 4));
  READ_OR_FAIL(area.description, db::column_optional_text(row, 5));
  return area;
}

Result<Project> map_project_row(db::Statement& row) {
  Project project;
  READ_OR_FAIL(project.id, db::column_text(row, 0));
  READ_OR_FAIL(project.areaId, db::column_text(row, 1));
  READ_OR_FAIL(project.title, db::column_text(row, 2));
  READ_OR_FAIL(project.color, db::column_text(row, 3));
  READ_OR_FAIL(project.sortOrder, db::column_integer(row, 4));
  READ_OR_FAIL(project.archived, db::column_bool(row, 5));
  READ_OR_FAIL(project.description, db::column_optional_text(row, 6));
  return project;
}

Result<Heading> map_heading_row(db::Statement& row) {
  Heading heading;
  READ_OR_FAIL(heading.id, db::column_text(row, 0));
  READ_OR_FAIL(heading.projectId, db::column_text(row, 1));
  READ_OR_FAIL(heading.title, db::column_text(row, 2));
  READ_OR_FAIL(heading.sortOrder, db::column_integer(row, 3));
  return heading;
}

Result<TagDef> map_tagdef_row(db::Statement& row) {
  TagDef tag;
  READ_OR_FAIL(tag.id, db::column_text(row, 0));
  READ_OR_FAIL(tag.label, db::column_text(row, 1));
  READ_OR_FAIL(tag.color, db::column_text(row, 2));
  READ_OR_FAIL(tag.sortOrder, db::column_integer(row, 3));
  return tag;
}

Result<TimeBlock> map_timeblock_row(db::Statement& row) {
  TimeBlock block;
  READ_OR_FAIL(block.id, db::column_text(row, 0));
  READ_OR_FAIL(block.title, db::column_text(row, 1));
  READ_OR_FAIL(block.startSlot, db::column_integer(row, 2));
  READ_OR_FAIL(block.endSlot, db::column_integer(row, 3));
  READ_OR_FAIL(block.color, db::column_text(row, 4));
  READ_OR_FAIL(block.taskId, db::column_optional_text(row, 5));
  READ_OR_FAIL(block.date, db::column_optional_text(row, 6));
  return block;
}

Result<Task> map_task_row(db::Statement& row) {
  Task task;
  std::string tags_text;
  READ_OR_FAIL(task.id, db::column_text(row, 0));
  READ_OR_FAIL(task.projectId, db::column_text(row, 1));
  READ_OR_FAIL(task.headingId, db::column_optional_text(row, 2));
  READ_OR_FAIL(task.title, db::column_text(row, 3));
  READ_OR_FAIL(task.status, db::column_text(row, 4));
  READ_OR_FAIL(task.when, db::column_optional_text(row, 5));
  READ_OR_FAIL(task.deadline, db::column_optional_text(row, 6));
  READ_OR_FAIL(task.start, db::column_optional_text(row, 7));
  READ_OR_FAIL(task.end, db::column_optional_text(row, 8));
  READ_OR_FAIL(task.notes, db::column_optional_text(row, 9));
  READ_OR_FAIL(tags_text, db::column_text(row, 10));
  READ_OR_FAIL(task.sortOrder, db::column_integer(row, 11));
  READ_OR_FAIL(task.recurring, db::column_optional_text(row, 12));
  task.tags = parse_tags(tags_text);
  return task;
}

Result<ChecklistItem> map_checklist_row(db::Statement& row) {
  ChecklistItem item;
  READ_OR_FAIL(item.id, db::column_text(row, 0));
  READ_OR_FAIL(item.text, db::column_text(row, 1));
  READ_OR_FAIL(item.done, db::column_bool(row, 2));
  return item;
}

#undef READ_OR_FAIL

}  // namespace models
