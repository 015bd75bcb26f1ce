#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "db/bootstrap.h"
#include "db/sqlite.h"

namespace testing_support {

inline std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bootstraps `db_file` and stores `tasks` tasks with some notes each in the Inbox, then
// checkpoints so that every page is in the file itself. False when a step fails.
inline bool fill_tasks(const std::filesystem::path& db_file, int tasks) {
  auto conn = db::init_database_file(db_file, db::report_nothing);
  if (!conn) return false;
  if (!db::execute_batch(*conn, "BEGIN")) return false;
  for (int i = 0; i < tasks; ++i) {
    const std::string id = "task-" + std::to_string(i);
    if (!db::execute(*conn,
                     "INSERT INTO tasks (id, project_id, title, status, notes, tags, sort_order) "
                     "VALUES (?1, 'project-inbox', ?2, 'open', ?3, '[]', ?4)",
                     {id, "Task " + std::to_string(i), std::string(120, 'n'), std::int64_t{i}})) {
      return false;
    }
  }
  return db::execute_batch(*conn, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);").has_value();
}

// Bootstraps `db_file` and stores `rows` rows in each table of the schema (twice as many
// tasks and checklist items), ids as the program makes them and one note in ten long enough
// for overflow pages, then checkpoints. With a few hundred rows every table and index spans
// leaves below its root. False when a step fails.
inline bool fill_every_table(const std::filesystem::path& db_file, int rows) {
  auto conn = db::init_database_file(db_file, db::report_nothing);
  if (!conn) return false;
  // Ids of the program's form from a fixed sequence: the same file, page for page, each time.
  std::mt19937_64 sequence(36);
  const auto new_id = [&sequence] {
    char id[37];
    const std::uint64_t high = sequence(), low = sequence();
    std::snprintf(id, sizeof id, "%08x-%04x-4%03x-a%03x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>(high >> 16) & 0xffff, static_cast<unsigned>(high) & 0xfff,
                  static_cast<unsigned>(low >> 48) & 0xfff,
                  static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return std::string(id);
  };
  auto run = [&](std::string_view sql, std::initializer_list<db::Value> values) {
    return db::execute(*conn, sql, values).has_value();
  };
  if (!db::execute_batch(*conn, "BEGIN")) return false;
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    const std::string area = new_id(), project = new_id(), heading = new_id();
    if (!run("INSERT INTO areas (id, title, sort_order) VALUES (?1, ?2, ?3)",
             {area, "Area " + n, std::int64_t{i}}) ||
        !run("INSERT INTO projects (id, area_id, title, description) VALUES (?1, ?2, ?3, ?4)",
             {project, area, "Project " + n, std::string(40, 'd')}) ||
        !run("INSERT INTO headings (id, project_id, title) VALUES (?1, ?2, ?3)",
             {heading, project, "Heading " + n}) ||
        !run("INSERT INTO tag_definitions (id, label, color) VALUES (?1, ?2, '#123456')",
             {new_id(), "tag " + n}) ||
        !run("INSERT INTO timeblocks (id, start_slot, end_slot, color, task_id, date) "
             "VALUES (?1, ?2, ?2 + 2, 'blue', ?3, '2026-01-01')",
             {new_id(), std::int64_t{i % 90}, new_id()})) {
      return false;
    }
    for (int twice = 0; twice < 2; ++twice) {
      const std::string task = new_id();
      const std::size_t notes = i % 10 == 0 ? 9'000 : 80;
      if (!run("INSERT INTO tasks (id, project_id, heading_id, title, status, \"when\", "
               "deadline, start, \"end\", notes, sort_order) VALUES (?1, ?2, ?3, ?4, 'open', "
               "'2026-02-01', '2026-03-01', '09:00', '10:00', ?5, ?6)",
               {task, project, heading, "Task " + n, std::string(notes, 'n'), std::int64_t{i}}) ||
          !run("INSERT INTO checklist_items (id, task_id, text) VALUES (?1, ?2, ?3)",
               {new_id(), task, "Item " + n})) {
        return false;
      }
    }
  }
  return db::execute_batch(*conn, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);").has_value();
}

// The pages of `db_file` that SQLite counts as leaves of the tree called `tree` (a table or
// an index), in page order; a tree of one page has its root as its one leaf.
inline std::vector<std::size_t> leaf_pages(const std::filesystem::path& db_file,
                                           const std::string& tree) {
  std::vector<std::size_t> pages;
  auto conn = db::open_connection(db_file.string(), SQLITE_OPEN_READONLY);
  if (!conn) return pages;
  auto stmt = db::prepare(*conn,
                          "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' "
                          "ORDER BY pageno");
  if (!stmt || !db::bind(*stmt, 1, tree)) return pages;
  while (db::step(*stmt) == db::Step::row) {
    pages.push_back(static_cast<std::size_t>(db::column_integer(*stmt, 0).value_or(0)));
  }
  return pages;
}

// Overwrites page `number` (from 1) of the file's `bytes` with a fixed pattern.
inline void overwrite_page(std::string& bytes, std::size_t number) {
  std::size_t page_size =
      (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (page_size == 1) page_size = 65536;
  for (std::size_t i = 0; i < page_size; ++i) {
    bytes[(number - 1) * page_size + i] = static_cast<char>(0x5A ^ i);
  }
}

// Overwrites the first interior b-tree page of a table (page type 5) with a fixed pattern
// and yields its number, or 0 when the file has none.
inline int overwrite_interior_page(const std::filesystem::path& db_file) {
  std::string bytes = file_bytes(db_file);
  if (bytes.size() < 100) return 0;
  std::size_t page_size =
      (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (page_size == 1) page_size = 65536;
  for (std::size_t at = page_size; at + page_size <= bytes.size(); at += page_size) {
    if (bytes[at] != 0x05) continue;
    for (std::size_t i = 0; i < page_size; ++i) bytes[at + i] = static_cast<char>(0x5A ^ i);
    std::ofstream(db_file, std::ios::binary | std::ios::trunc) << bytes;
    return static_cast<int>(at / page_size) + 1;
  }
  return 0;
}

// A database of `tasks` tasks at `db_file` with one interior page overwritten. False when it
// could not be made so.
inline bool make_damaged_database(const std::filesystem::path& db_file, int tasks) {
  const bool filled = fill_tasks(db_file, tasks);
  return filled && overwrite_interior_page(db_file) > 1;
}

// As make_damaged_database, with a leaf of the tasks in the middle of the file overwritten
// instead: the page a damaged sector most likely hits, and one no interior page shows.
inline bool make_leaf_damaged_database(const std::filesystem::path& db_file, int tasks) {
  const bool filled = fill_tasks(db_file, tasks);
  const std::vector<std::size_t> leaves = leaf_pages(db_file, "tasks");
  if (!filled || leaves.size() < 3) return false;
  std::string bytes = file_bytes(db_file);
  overwrite_page(bytes, leaves[leaves.size() / 2]);
  std::ofstream(db_file, std::ios::binary | std::ios::trunc) << bytes;
  return true;
}

}  // namespace testing_support
