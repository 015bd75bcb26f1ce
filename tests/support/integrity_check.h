#pragma once

#include <sqlite3.h>

#include <string>

#include "db/sqlite.h"

namespace testing_support {

// SQLite's own verdict on the database file at `path`: "ok" for a sound file, else what it found.
inline std::string integrity_check(const std::string& path) {
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(handle);
    return "cannot open";
  }
  db::Connection conn(handle);
  auto stmt = db::prepare(conn, "PRAGMA integrity_check");
  if (!stmt || db::step(*stmt).value_or(db::Step::done) != db::Step::row) return "no answer";
  return db::column_text(*stmt, 0).value_or("unreadable");
}

}  // namespace testing_support
