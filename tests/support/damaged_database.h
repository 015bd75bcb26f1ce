#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
  auto conn = db::init_database_file(db_file);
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

// A database of `tasks` tasks at `db_file` with one interior page overwritten (its migration
// report kept out of the test log). False when it could not be made so.
inline bool make_damaged_database(const std::filesystem::path& db_file, int tasks) {
  ::testing::internal::CaptureStdout();
  const bool filled = fill_tasks(db_file, tasks);
  ::testing::internal::GetCapturedStdout();
  return filled && overwrite_interior_page(db_file) > 1;
}

}  // namespace testing_support
