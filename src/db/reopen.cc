#include "db/reopen.h"

#include <sqlite3.h>

namespace db {

std::expected<Connection, std::string> reopen_database_file(const std::string& path) {
  auto conn = open_connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
  if (!conn) return std::unexpected(conn.error());
  // SQLite opens the file read-only when it cannot be written, and such a connection is refused.
  if (sqlite3_db_readonly(conn->handle, "main") == 1) {
    return std::unexpected(std::string(sqlite3_errstr(SQLITE_READONLY)));
  }
  if (auto done = execute_batch(*conn,
                                "PRAGMA busy_timeout = 5000;"
                                "PRAGMA journal_mode = WAL;"
                                "PRAGMA foreign_keys = ON;");
      !done) {
    return std::unexpected(done.error());
  }
  return std::move(*conn);
}

}  // namespace db
