// The one description of each record kind: its table, and for every member its JSON key,
// its column and how an update sets it. The statements, the row mapping, the JSON writing,
// the update keys and the inserts all follow from it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "models/records.h"

namespace models {

// How an update reads a key of the page's object: `text` and `integer` apply only to a
// value of their type; `clearable` stores a string or NULL for anything else; `flag`
// stores 1 only for true; `boolean` applies only to true or false; `status` must be one
// of the five statuses; `json_text` stores the value's JSON text. `none`: not updatable.
enum class Rule { none, text, clearable, integer, flag, boolean, status, json_text };

// One member: its JSON key, the member, its column as SQL spells it ("" when it is no
// column of the kind's table) and its update rule.
template <typename Record, typename Value>
struct Field {
  std::string_view key;
  Value Record::*member;
  std::string_view column;
  Rule update = Rule::none;
};

template <typename Record, typename Value>
Field(std::string_view, Value Record::*, std::string_view) -> Field<Record, Value>;
template <typename Record, typename Value>
Field(std::string_view, Value Record::*, std::string_view, Rule) -> Field<Record, Value>;

// An update key without a member: the record does not carry it, but the page may set it.
struct ColumnKey {
  std::string_view key;
  std::string_view column;
  Rule update;
};

// Each kind names its table, the order of its whole-table read and its fields in the
// order of its JSON members. The columns follow the fields unless the kind lists them.
template <typename Record>
struct Kind;

template <>
struct Kind<Area> {
  static constexpr std::string_view table = "areas";
  static constexpr std::string_view order_by = "sort_order";
  static constexpr auto fields = std::tuple{
      Field{"id", &Area::id, "id"},
      Field{"title", &Area::title, "title", Rule::text},
      Field{"color", &Area::color, "color", Rule::text},
      Field{"collapsed", &Area::collapsed, "collapsed", Rule::flag},
      Field{"sortOrder", &Area::sortOrder, "sort_order", Rule::integer},
      Field{"description", &Area::description, "description", Rule::clearable},
  };
};

template <>
struct Kind<Project> {
  static constexpr std::string_view table = "projects";
  static constexpr std::string_view order_by = "sort_order";
  static constexpr auto fields = std::tuple{
      Field{"id", &Project::id, "id"},
      Field{"areaId", &Project::areaId, "area_id", Rule::text},
      Field{"title", &Project::title, "title", Rule::text},
      Field{"color", &Project::color, "color", Rule::text},
      Field{"sortOrder", &Project::sortOrder, "sort_order", Rule::integer},
      Field{"archived", &Project::archived, "archived", Rule::flag},
      Field{"description", &Project::description, "description", Rule::clearable},
  };
};

template <>
struct Kind<Heading> {
  static constexpr std::string_view table = "headings";
  static constexpr std::string_view order_by = "sort_order";
  static constexpr auto fields = std::tuple{
      Field{"id", &Heading::id, "id"},
      Field{"projectId", &Heading::projectId, "project_id"},
      Field{"title", &Heading::title, "title", Rule::text},
      Field{"sortOrder", &Heading::sortOrder, "sort_order", Rule::integer},
  };
};

template <>
struct Kind<ChecklistItem> {
  static constexpr std::string_view table = "checklist_items";
  static constexpr std::string_view order_by = "sort_order";
  static constexpr auto fields = std::tuple{
      Field{"id", &ChecklistItem::id, "id"},
      Field{"text", &ChecklistItem::text, "text", Rule::text},
      Field{"done", &ChecklistItem::done, "done", Rule::boolean},
  };
  // The page orders a task's items; the record leaves the order out.
  static constexpr std::array extra_update_keys{
      ColumnKey{"sortOrder", "sort_order", Rule::integer}};
};

template <>
struct Kind<Task> {
  static constexpr std::string_view table = "tasks";
  static constexpr std::string_view order_by = "sort_order";
  static constexpr auto fields = std::tuple{
      Field{"id", &Task::id, "id"},
      Field{"projectId", &Task::projectId, "project_id", Rule::text},
      Field{"title", &Task::title, "title", Rule::text},
      Field{"status", &Task::status, "status", Rule::status},
      Field{"when", &Task::when, "\"when\"", Rule::clearable},
      Field{"deadline", &Task::deadline, "deadline", Rule::clearable},
      Field{"start", &Task::start, "start", Rule::clearable},
      Field{"end", &Task::end, "\"end\"", Rule::clearable},
      Field{"notes", &Task::notes, "notes", Rule::clearable},
      // Stored as the list's JSON text.
      Field{"tags", &Task::tags, "tags", Rule::json_text},
      Field{"checklist", &Task::checklist, ""},
      Field{"headingId", &Task::headingId, "heading_id", Rule::clearable},
      Field{"sortOrder", &Task::sortOrder, "sort_order", Rule::integer},
      Field{"recurring", &Task::recurring, "recurring", Rule::clearable},
  };
  // The statements read the heading before the title: a damaged row's error names the
  // column by its index, and that text reaches the page.
  static constexpr std::array<std::string_view, 13> columns{
      "id",    "project_id", "heading_id", "title", "status",     "\"when\"",  "deadline",
      "start", "\"end\"",    "notes",      "tags",  "sort_order", "recurring",
  };
};

template <>
struct Kind<TagDef> {
  static constexpr std::string_view table = "tag_definitions";
  static constexpr std::string_view order_by = "sort_order";
  static constexpr auto fields = std::tuple{
      Field{"id", &TagDef::id, "id"},
      Field{"label", &TagDef::label, "label", Rule::text},
      Field{"color", &TagDef::color, "color", Rule::text},
      Field{"sortOrder", &TagDef::sortOrder, "sort_order", Rule::integer},
  };
};

template <>
struct Kind<TimeBlock> {
  static constexpr std::string_view table = "timeblocks";
  static constexpr std::string_view order_by = "start_slot";
  static constexpr auto fields = std::tuple{
      Field{"id", &TimeBlock::id, "id"},
      Field{"title", &TimeBlock::title, "title", Rule::text},
      Field{"startSlot", &TimeBlock::startSlot, "start_slot", Rule::integer},
      Field{"endSlot", &TimeBlock::endSlot, "end_slot", Rule::integer},
      Field{"color", &TimeBlock::color, "color", Rule::text},
      Field{"taskId", &TimeBlock::taskId, "task_id", Rule::clearable},
      Field{"date", &TimeBlock::date, "date", Rule::clearable},
  };
};

// The kind's field I, as a constant.
template <typename Record, std::size_t I>
inline constexpr const auto& field_at = std::get<I>(Kind<Record>::fields);

// Calls `each(std::integral_constant<std::size_t, I>{})` for every field I of the kind, in
// JSON order, so that `each` reads the field as a constant through field_at.
template <typename Record, typename Each>
constexpr void for_each_field(Each&& each) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (each(std::integral_constant<std::size_t, I>{}), ...);
  }
  (std::make_index_sequence<
      std::tuple_size_v<std::remove_cvref_t<decltype(Kind<Record>::fields)>>>{});
}

// The kind's columns in the order its statements read them.
template <typename Record>
constexpr auto columns_of() {
  if constexpr (requires { Kind<Record>::columns; }) {
    return Kind<Record>::columns;
  } else {
    constexpr std::size_t count = [] {
      std::size_t n = 0;
      for_each_field<Record>([&](auto i) { n += field_at<Record, i>.column.empty() ? 0 : 1; });
      return n;
    }();
    std::array<std::string_view, count> columns{};
    std::size_t i = 0;
    for_each_field<Record>([&](auto f) {
      if (!field_at<Record, f>.column.empty()) columns[i++] = field_at<Record, f>.column;
    });
    return columns;
  }
}

// The position of `column` among the kind's columns: its index in every row read.
template <typename Record>
constexpr int column_index(std::string_view column) {
  constexpr auto columns = columns_of<Record>();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i] == column) return static_cast<int>(i);
  }
  return -1;
}

// Every column a field names is one the kind's statements read, and each is read once:
// a field left out of a listed column order would fail every row it maps.
template <typename Record>
constexpr bool columns_match_fields() {
  std::size_t with_column = 0;
  bool all_listed = true;
  for_each_field<Record>([&](auto i) {
    constexpr auto& field = field_at<Record, i>;
    if (field.column.empty()) return;
    ++with_column;
    all_listed = all_listed && column_index<Record>(field.column) >= 0;
  });
  return all_listed && with_column == columns_of<Record>().size();
}

static_assert(columns_match_fields<Area>() && columns_match_fields<Project>() &&
              columns_match_fields<Heading>() && columns_match_fields<ChecklistItem>() &&
              columns_match_fields<Task>() && columns_match_fields<TagDef>() &&
              columns_match_fields<TimeBlock>());

}  // namespace models
