#include "models/creates.h"

#include "db/uuid.h"
#include "models/getters.h"
#include "models/json_writer.h"
#include "models/sql.h"
#include "models/transaction.h"

namespace models {
namespace {

std::string id_or_new(std::optional<std::string> id) {
  return id ? std::move(*id) : db::new_uuid();
}

db::Value optional_value(std::optional<std::string> text) {
  if (!text) return std::monostate{};
  return std::move(*text);
}

db::Value flag_value(bool flag) { return std::int64_t{flag ? 1 : 0}; }

// The number of existing siblings; a failing count gives 0.
std::int64_t sibling_count(db::Connection& conn, const char* sql,
                           std::initializer_list<db::Value> params = {}) {
  return db::query_integer(conn, sql, params).value_or(0);
}

std::vector<std::string> tags_of(const Json& data) {
  const Json* tags = find_key(data, "tags");
  if (!tags || !tags->is_array()) return {};
  std::vector<std::string> labels;
  labels.reserve(tags->size());
  for (const Json& element : *tags) {
    if (!element.is_string()) return {};
    labels.push_back(element.get<std::string>());
  }
  return labels;
}

Result<void> insert_checklist(db::Connection& conn, const std::string& task_id,
                              const Json& checklist) {
  std::int64_t position = 0;
  for (const Json& element : checklist) {
    auto done = execute(
        conn,
        "INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES "
        "(?1, ?2, ?3, ?4, ?5)",
        {id_or_new(json_string(element, "id")), task_id, json_string(element, "text").value_or(""),
         flag_value(json_boolean(element, "done").value_or(false)), position++});
    if (!done) return std::unexpected(done.error());
  }
  return {};
}

}  // namespace

Result<Area> create_area(db::Connection& conn, std::optional<std::string> id, std::string title,
                         std::string color, std::optional<bool> collapsed,
                         std::optional<std::int64_t> sort_order,
                         std::optional<std::string> description) {
  const std::string area_id = id_or_new(std::move(id));
  auto existing = get_area_by_id(conn, area_id);
  if (!existing) return std::unexpected(existing.error());
  if (*existing) return std::move(**existing);
  const std::int64_t order =
      sort_order ? *sort_order : sibling_count(conn, "SELECT COUNT(*) FROM areas");
  auto inserted = db::execute(
      conn,
      "INSERT INTO areas (id, title, color, collapsed, sort_order, "
      "description) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
      {area_id, std::move(title), std::move(color), flag_value(collapsed.value_or(false)), order,
       optional_value(std::move(description))});
  if (!inserted) return std::unexpected(inserted.error());
  auto created = get_area_by_id(conn, area_id);
  if (!created) return std::unexpected(created.error());
  if (!*created) return std::unexpected("Failed to read created area");
  return std::move(**created);
}

Result<std::optional<Project>> create_project(db::Connection& conn, std::optional<std::string> id,
                                              std::string area_id, std::string title,
                                              std::string color,
                                              std::optional<std::int64_t> sort_order,
                                              std::optional<bool> archived,
                                              std::optional<std::string> description) {
  const std::string project_id = id_or_new(std::move(id));
  if (auto existing = get_project_by_id(conn, project_id); !existing || *existing) return existing;
  auto area = get_area_by_id(conn, area_id);
  if (!area) return std::unexpected(area.error());
  if (!*area) return std::nullopt;
  const std::int64_t order =
      sort_order
          ? *sort_order
          : sibling_count(conn, "SELECT COUNT(*) FROM projects WHERE area_id = ?1", {area_id});
  auto inserted =
      db::execute(conn,
                  "INSERT INTO projects (id, area_id, title, color, sort_order, "
                  "archived, description) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                  {project_id, std::move(area_id), std::move(title), std::move(color), order,
                   flag_value(archived.value_or(false)), optional_value(std::move(description))});
  if (!inserted) return std::unexpected(inserted.error());
  return get_project_by_id(conn, project_id);
}

Result<std::optional<Heading>> create_heading(db::Connection& conn, std::optional<std::string> id,
                                              std::string project_id, std::string title,
                                              std::optional<std::int64_t> sort_order) {
  const std::string heading_id = id_or_new(std::move(id));
  if (auto existing = get_heading_by_id(conn, heading_id); !existing || *existing) return existing;
  auto project = get_project_by_id(conn, project_id);
  if (!project) return std::unexpected(project.error());
  if (!*project) return std::nullopt;
  const std::int64_t order =
      sort_order ? *sort_order
                 : sibling_count(conn, "SELECT COUNT(*) FROM headings WHERE project_id = ?1",
                                 {project_id});
  auto inserted = db::execute(
      conn, "INSERT INTO headings (id, project_id, title, sort_order) VALUES (?1, ?2, ?3, ?4)",
      {heading_id, std::move(project_id), std::move(title), order});
  if (!inserted) return std::unexpected(inserted.error());
  return get_heading_by_id(conn, heading_id);
}

Result<std::optional<Task>> create_task(db::Connection& conn, const Json& data) {
  auto project_id = json_string(data, "projectId");
  if (!project_id) return std::unexpected("projectId is required");
  auto project = get_project_by_id(conn, *project_id);
  if (!project) return std::unexpected(project.error());
  if (!*project) return std::nullopt;

  const std::string task_id = id_or_new(json_string(data, "id"));
  // A resent create of an existing task succeeds whatever else it carries.
  if (auto existing = get_task_by_id(conn, task_id); !existing || *existing) return existing;

  auto title = json_string(data, "title");
  if (!title || title->empty()) return std::unexpected("title is required");

  std::string tags_text;
  write_string_array(tags_text, tags_of(data));
  const auto given_order = json_integer(data, "sortOrder");
  const std::int64_t order =
      given_order
          ? *given_order
          : sibling_count(conn, "SELECT COUNT(*) FROM tasks WHERE project_id = ?1", {*project_id});

  if (auto begun = begin_transaction(conn); !begun) return std::unexpected(begun.error());
  auto inserted = db::execute(
      conn,
      "INSERT INTO tasks (id, project_id, heading_id, title, status, \"when\", deadline, start, "
      "\"end\", notes, tags, sort_order, recurring) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
      "?10, ?11, ?12, ?13)",
      {task_id, *project_id, optional_value(json_string(data, "headingId")), std::move(*title),
       json_string(data, "status").value_or("open"), optional_value(json_string(data, "when")),
       optional_value(json_string(data, "deadline")), optional_value(json_string(data, "start")),
       optional_value(json_string(data, "end")), optional_value(json_string(data, "notes")),
       std::move(tags_text), order, optional_value(json_string(data, "recurring"))});
  if (!inserted) {
    rollback_transaction(conn);
    return std::unexpected(inserted.error());
  }
  if (const Json* checklist = find_key(data, "checklist"); checklist && checklist->is_array()) {
    if (auto items = insert_checklist(conn, task_id, *checklist); !items) {
      rollback_transaction(conn);
      return std::unexpected(items.error());
    }
  }
  if (auto committed = commit_transaction(conn); !committed) {
    return std::unexpected(committed.error());
  }
  return get_task_by_id(conn, task_id);
}

Result<std::optional<ChecklistItem>> create_checklist_item(db::Connection& conn,
                                                           const std::string& task_id,
                                                           const Json& data) {
  auto task = get_task_by_id(conn, task_id);
  if (!task) return std::unexpected(task.error());
  if (!*task) return std::nullopt;
  ChecklistItem item{id_or_new(json_string(data, "id")), json_string(data, "text").value_or(""),
                     json_boolean(data, "done").value_or(false)};
  // An item without an order goes last. The page never learns the stored orders and shows a new
  // item at the end, so counting the items would put one made after a delete among the others
  // (orders 1 and 2 left, the new one 1) and a reload would show another order.
  const auto given_order = json_integer(data, "sortOrder");
  const std::int64_t order =
      given_order ? *given_order
                  : sibling_count(conn,
                                  "SELECT COALESCE(MAX(sort_order) + 1, 0) FROM checklist_items "
                                  "WHERE task_id = ?1",
                                  {task_id});
  auto inserted = db::execute(conn,
                              "INSERT INTO checklist_items (id, task_id, text, done, sort_order) "
                              "VALUES (?1, ?2, ?3, ?4, ?5)",
                              {item.id, task_id, item.text, flag_value(item.done), order});
  if (!inserted) return std::unexpected(inserted.error());
  return item;
}

Result<TagDef> create_tag(db::Connection& conn, std::optional<std::string> id, std::string label,
                          std::string color, std::optional<std::int64_t> sort_order) {
  const std::string tag_id = id_or_new(std::move(id));
  auto existing = get_tag_by_id(conn, tag_id);
  if (!existing) return std::unexpected(existing.error());
  if (*existing) return std::move(**existing);
  const std::int64_t order =
      sort_order ? *sort_order : sibling_count(conn, "SELECT COUNT(*) FROM tag_definitions");
  auto inserted =
      db::execute(conn, sql::INSERT_TAG, {tag_id, std::move(label), std::move(color), order});
  if (!inserted) return std::unexpected(inserted.error());
  auto created = get_tag_by_id(conn, tag_id);
  if (!created) return std::unexpected(created.error());
  if (!*created) return std::unexpected("Failed to read created tag");
  return std::move(**created);
}

Result<TimeBlock> create_timeblock(db::Connection& conn, std::optional<std::string> id,
                                   std::string title, std::int64_t start_slot,
                                   std::int64_t end_slot, std::string color,
                                   std::optional<std::string> task_id,
                                   std::optional<std::string> date) {
  const std::string block_id = id_or_new(std::move(id));
  auto existing = get_timeblock_by_id(conn, block_id);
  if (!existing) return std::unexpected(existing.error());
  if (*existing) return std::move(**existing);
  auto inserted =
      db::execute(conn,
                  "INSERT INTO timeblocks (id, title, start_slot, end_slot, color, "
                  "task_id, date) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                  {block_id, std::move(title), start_slot, end_slot, std::move(color),
                   optional_value(std::move(task_id)), optional_value(std::move(date))});
  if (!inserted) return std::unexpected(inserted.error());
  auto created = get_timeblock_by_id(conn, block_id);
  if (!created) return std::unexpected(created.error());
  if (!*created) return std::unexpected("Failed to read created timeblock");
  return std::move(**created);
}

}  // namespace models
