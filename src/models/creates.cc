/*
 * Inserts areas, projects, headings, tasks with their checklists, checklist items, tags and time
 * blocks, each create running its lookups and inserts through in_write_transaction. The id is
 * settled first, taken from the caller or from db::new_uuid, so the lookup for an existing row and
 * the insert use the same value. Creates of a child look up the parent first and yield nothing
 * when it is missing. A sort order the caller does not give is taken from the rows already stored,
 * through order_or_count and sibling_count. Most creates read the row back after inserting it, so
 * the reply shows what the table holds.
 */
#include "models/creates.h"

#include "db/uuid.h"
#include "models/getters.h"
#include "models/json_writer.h"
#include "models/record_insert.h"
#include "models/sql.h"
#include "models/transaction.h"

namespace models {
namespace {

// A given id is kept as it is; only an absent one gets a fresh UUID.
std::string id_or_new(std::optional<std::string> id) {
  return id ? std::move(*id) : db::new_uuid();
}

// Booleans are stored as the integers 1 and 0.
db::Value flag_value(bool flag) { return std::int64_t{flag ? 1 : 0}; }

// The number of existing siblings (or the next free order). A count that cannot be read fails
// the create: guessing 0 would put the new row among the others.
Result<std::int64_t> sibling_count(db::Connection& conn, const char* sql,
                                   std::initializer_list<db::Value> params = {}) {
  auto stmt = db::prepare(conn, sql);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto bound = db::bind_all(*stmt, params); !bound) return std::unexpected(bound.error());
  auto stepped = db::step(*stmt);
  if (!stepped) return std::unexpected(stepped.error());
  // A query that yields no row is an error, not a count of zero.
  if (*stepped != db::Step::row) return std::unexpected(std::string("Query returned no rows"));
  return db::column_integer(*stmt, 0);
}

// The order given, or else the count.
Result<std::int64_t> order_or_count(std::optional<std::int64_t> given, db::Connection& conn,
                                    const char* sql, std::initializer_list<db::Value> params = {}) {
  // A given order is used as it is and no query runs; with none given and three rows counted, the
  // new row gets order 3.
  if (given) return *given;
  return sibling_count(conn, sql, params);
}

// Absent or non-array tags give an empty list, and a single non-string element drops them all, so
// ["a", 1] stores no tags.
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
  // Positions follow the array from 0. An element's missing id, text or done becomes a new UUID,
  // an empty text and not done.
  std::int64_t position = 0;
  for (const Json& element : checklist) {
    auto done = execute(
        conn, sql::INSERT_CHECKLIST_ITEM,
        {id_or_new(json_string(element, "id")), task_id, json_string(element, "text").value_or(""),
         flag_value(json_boolean(element, "done").value_or(false)), position++});
    // The first failing insert stops the loop; the items already inserted are left for the
    // caller's transaction to roll back.
    if (!done) return std::unexpected(done.error());
  }
  return {};
}

}  // namespace

Result<Area> create_area(db::Connection& conn, std::optional<std::string> id, std::string title,
                         std::string color, std::optional<bool> collapsed,
                         std::optional<std::int64_t> sort_order,
                         std::optional<std::string> description) {
  // Settled before the transaction, so the existence check, the insert and the read-back all use
  // the same id.
  const std::string area_id = id_or_new(std::move(id));
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<Area> {
    auto existing = get_area_by_id(conn, area_id);
    if (!existing) return std::unexpected(existing.error());
    // An existing area is returned as stored; the title, color and other arguments are ignored.
    if (*existing) return std::move(**existing);
    // All areas are counted, so with orders 0 to 2 stored the new area gets 3.
    auto order = order_or_count(sort_order, conn, "SELECT COUNT(*) FROM areas");
    if (!order) return std::unexpected(order.error());
    auto inserted =
        insert_record(conn, Area{area_id, std::move(title), std::move(color),
                                 collapsed.value_or(false), *order, std::move(description)});
    if (!inserted) return std::unexpected(inserted.error());
    // Read back so the reply holds the stored row; a row not found right after the insert is an
    // error.
    auto created = get_area_by_id(conn, area_id);
    if (!created) return std::unexpected(created.error());
    if (!*created) return std::unexpected("Failed to read created area");
    return std::move(**created);
  });
}

Result<std::optional<Project>> create_project(db::Connection& conn, std::optional<std::string> id,
                                              std::string area_id, std::string title,
                                              std::string color,
                                              std::optional<std::int64_t> sort_order,
                                              std::optional<bool> archived,
                                              std::optional<std::string> description) {
  const std::string project_id = id_or_new(std::move(id));
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<std::optional<Project>> {
    // An error or a found project is returned as it is; only a missing row goes on to the insert.
    if (auto existing = get_project_by_id(conn, project_id); !existing || *existing) {
      return existing;
    }
    auto area = get_area_by_id(conn, area_id);
    if (!area) return std::unexpected(area.error());
    // A missing area yields an empty result rather than an error.
    if (!*area) return std::nullopt;
    // Only the projects of the same area are counted, so projects elsewhere do not raise the new
    // order.
    auto order = order_or_count(sort_order, conn,
                                "SELECT COUNT(*) FROM projects WHERE area_id = ?1", {area_id});
    if (!order) return std::unexpected(order.error());
    auto inserted = insert_record(
        conn, Project{project_id, std::move(area_id), std::move(title), std::move(color), *order,
                      archived.value_or(false), std::move(description)});
    if (!inserted) return std::unexpected(inserted.error());
    return get_project_by_id(conn, project_id);
  });
}

Result<std::optional<Heading>> create_heading(db::Connection& conn, std::optional<std::string> id,
                                              std::string project_id, std::string title,
                                              std::optional<std::int64_t> sort_order) {
  const std::string heading_id = id_or_new(std::move(id));
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<std::optional<Heading>> {
    if (auto existing = get_heading_by_id(conn, heading_id); !existing || *existing) {
      return existing;
    }
    auto project = get_project_by_id(conn, project_id);
    if (!project) return std::unexpected(project.error());
    if (!*project) return std::nullopt;
    // Counted within the project, so headings of other projects do not shift the new order.
    auto order = order_or_count(
        sort_order, conn, "SELECT COUNT(*) FROM headings WHERE project_id = ?1", {project_id});
    if (!order) return std::unexpected(order.error());
    auto inserted =
        insert_record(conn, Heading{heading_id, std::move(project_id), std::move(title), *order});
    if (!inserted) return std::unexpected(inserted.error());
    return get_heading_by_id(conn, heading_id);
  });
}

Result<std::optional<std::string>> insert_task(db::Connection& conn, const Json& data) {
  auto project_id = json_string(data, "projectId");
  // projectId is checked before the id lookup, so even a resent create must name a project that
  // exists.
  if (!project_id) return std::unexpected("projectId is required");
  auto project = get_project_by_id(conn, *project_id);
  if (!project) return std::unexpected(project.error());
  if (!*project) return std::nullopt;

  std::string task_id = id_or_new(json_string(data, "id"));
  // A resent create of an existing task succeeds whatever else it carries.
  auto existing = get_task_row_by_id(conn, task_id);
  if (!existing) return std::unexpected(existing.error());
  // Returning here comes before the title check and before any other field is read.
  if (*existing) return task_id;

  auto title = json_string(data, "title");
  // An empty title is refused just as an absent one is.
  if (!title || title->empty()) return std::unexpected("title is required");

  // Tasks are counted per project, not per heading.
  auto order = order_or_count(json_integer(data, "sortOrder"), conn,
                              "SELECT COUNT(*) FROM tasks WHERE project_id = ?1", {*project_id});
  if (!order) return std::unexpected(order.error());

  Task task;
  task.id = task_id;
  task.projectId = *project_id;
  task.title = std::move(*title);
  // Status defaults to "open"; the optional fields stay absent whenever json_string yields nothing
  // for their key.
  task.status = json_string(data, "status").value_or("open");
  task.when = json_string(data, "when");
  task.deadline = json_string(data, "deadline");
  task.start = json_string(data, "start");
  task.end = json_string(data, "end");
  task.notes = json_string(data, "notes");
  task.tags = tags_of(data);
  task.headingId = json_string(data, "headingId");
  task.sortOrder = *order;
  task.recurring = json_string(data, "recurring");
  // The task row goes in before its checklist items, which carry its id.
  auto inserted = insert_record(conn, task);
  if (!inserted) return std::unexpected(inserted.error());
  // A checklist that is absent or not an array is skipped without an error.
  if (const Json* checklist = find_key(data, "checklist"); checklist && checklist->is_array()) {
    if (auto items = insert_checklist(conn, task_id, *checklist); !items) {
      return std::unexpected(items.error());
    }
  }
  return task_id;
}

Result<std::optional<Task>> create_task(db::Connection& conn, const Json& data) {
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<std::optional<Task>> {
    auto inserted = insert_task(conn, data);
    if (!inserted) return std::unexpected(inserted.error());
    // An empty id from insert_task means the project was missing, and the create yields nothing.
    if (!*inserted) return std::nullopt;
    // The task is read back by its id, which for a resend is the existing task's.
    return get_task_by_id(conn, **inserted);
  });
}

Result<std::optional<ChecklistItem>> create_checklist_item(db::Connection& conn,
                                                           const std::string& task_id,
                                                           const Json& data) {
  return in_write_transaction(
      conn, [&](db::Connection& conn) -> Result<std::optional<ChecklistItem>> {
        // Unlike the other creates, this one does not look up the item id; only the parent task is
        // checked.
        auto task = get_task_row_by_id(conn, task_id);
        if (!task) return std::unexpected(task.error());
        if (!*task) return std::nullopt;
        ChecklistItem item{id_or_new(json_string(data, "id")),
                           json_string(data, "text").value_or(""),
                           json_boolean(data, "done").value_or(false)};
        // An item without an order goes last. The page never learns the stored orders and shows a
        // new item at the end, so counting the items would put one made after a delete among the
        // others (orders 1 and 2 left, the new one 1) and a reload would show another order.
        auto order = order_or_count(json_integer(data, "sortOrder"), conn,
                                    "SELECT COALESCE(MAX(sort_order) + 1, 0) FROM checklist_items "
                                    "WHERE task_id = ?1",
                                    {task_id});
        if (!order) return std::unexpected(order.error());
        auto inserted = db::execute(conn, sql::INSERT_CHECKLIST_ITEM,
                                    {item.id, task_id, item.text, flag_value(item.done), *order});
        if (!inserted) return std::unexpected(inserted.error());
        // The reply is the item built from the input, not a row read back.
        return item;
      });
}

Result<TagDef> create_tag(db::Connection& conn, std::optional<std::string> id, std::string label,
                          std::string color, std::optional<std::int64_t> sort_order) {
  const std::string tag_id = id_or_new(std::move(id));
  // The tag follows the same steps as an area: return an existing row unchanged, otherwise insert
  // it and read it back.
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<TagDef> {
    auto existing = get_tag_by_id(conn, tag_id);
    if (!existing) return std::unexpected(existing.error());
    if (*existing) return std::move(**existing);
    // All tag definitions are counted, so with orders 0 and 1 stored the new tag gets 2.
    auto order = order_or_count(sort_order, conn, "SELECT COUNT(*) FROM tag_definitions");
    if (!order) return std::unexpected(order.error());
    auto inserted = insert_record(conn, TagDef{tag_id, std::move(label), std::move(color), *order});
    if (!inserted) return std::unexpected(inserted.error());
    auto created = get_tag_by_id(conn, tag_id);
    if (!created) return std::unexpected(created.error());
    // A tag not found right after its insert is an error.
    if (!*created) return std::unexpected("Failed to read created tag");
    return std::move(**created);
  });
}

Result<TimeBlock> create_timeblock(db::Connection& conn, std::optional<std::string> id,
                                   std::string title, std::int64_t start_slot,
                                   std::int64_t end_slot, std::string color,
                                   std::optional<std::string> task_id,
                                   std::optional<std::string> date) {
  const std::string block_id = id_or_new(std::move(id));
  return in_write_transaction(conn, [&](db::Connection& conn) -> Result<TimeBlock> {
    // Time blocks have no parent lookup and no computed order; the slots, date and task id are
    // stored as given.
    auto existing = get_timeblock_by_id(conn, block_id);
    if (!existing) return std::unexpected(existing.error());
    if (*existing) return std::move(**existing);
    auto inserted =
        insert_record(conn, TimeBlock{block_id, std::move(title), start_slot, end_slot,
                                      std::move(color), std::move(task_id), std::move(date)});
    if (!inserted) return std::unexpected(inserted.error());
    // Read back so the reply shows the stored row; one not found right after the insert is an
    // error.
    auto created = get_timeblock_by_id(conn, block_id);
    if (!created) return std::unexpected(created.error());
    if (!*created) return std::unexpected("Failed to read created timeblock");
    return std::move(**created);
  });
}

}  // namespace models
