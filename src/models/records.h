// The seven entity records. Plain values, written as JSON, never read back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace models {

// The five values a task's status may take; the tasks table's CHECK holds the same five.
inline constexpr std::array<std::string_view, 5> TASK_STATUSES = {"open", "in_progress", "paused",
                                                                  "completed", "cancelled"};

// An area's description is NULL in its row when absent, and an update clearing it stores NULL.
struct Area {
  std::string id;
  std::string title;
  std::string color;
  bool collapsed = false;
  std::int64_t sortOrder = 0;
  std::optional<std::string> description;
};

struct Project {
  std::string id;
  std::string areaId;
  std::string title;
  std::string color;
  std::int64_t sortOrder = 0;
  bool archived = false;
  std::optional<std::string> description;
};

struct Heading {
  std::string id;
  std::string projectId;
  std::string title;
  std::int64_t sortOrder = 0;
};

// Carries neither its task's id nor its place; the checklist_items row holds both, set at insert,
// and sortOrder may be updated.
struct ChecklistItem {
  std::string id;
  std::string text;
  bool done = false;
};

struct Task {
  std::string id;
  std::string projectId;
  std::string title;
  // An update must give one of TASK_STATUSES.
  std::string status;
  std::optional<std::string> when;
  std::optional<std::string> deadline;
  std::optional<std::string> start;
  std::optional<std::string> end;
  std::optional<std::string> notes;
  // Stored as the list's JSON text; a text that is no JSON array of strings reads back as an empty
  // list.
  std::vector<std::string> tags;
  // No column of tasks: a row mapping leaves it empty, and the snapshot fills it from
  // checklist_items by task id.
  std::vector<ChecklistItem> checklist;
  std::optional<std::string> headingId;
  std::int64_t sortOrder = 0;
  std::optional<std::string> recurring;
};

struct TagDef {
  std::string id;
  std::string label;
  std::string color;
  std::int64_t sortOrder = 0;
};

struct TimeBlock {
  std::string id;
  std::string title;
  // The whole-table read orders time blocks by this slot.
  std::int64_t startSlot = 0;
  std::int64_t endSlot = 0;
  std::string color;
  std::optional<std::string> taskId;
  std::optional<std::string> date;
};

}  // namespace models
