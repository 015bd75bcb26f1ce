#include "dispatch/store_recovery.h"

#include <sqlite3.h>

#include "db/reopen.h"

namespace dispatch {

std::expected<void, std::string> ensure_open(db::DbState& state) {
  if (state.conn.handle != nullptr) return {};
  if (state.path.empty()) return std::unexpected(std::string("the database is not open"));
  auto opened = db::reopen_database_file(state.path);
  if (!opened) return std::unexpected("the database could not be opened again: " + opened.error());
  state.conn = std::move(*opened);
  ++state.reopened;
  return {};
}

void reopen_after_trouble(db::DbState& state) {
  if (state.conn.handle == nullptr) return;
  if (const char* file = sqlite3_db_filename(state.conn.handle, "main"); file && *file) {
    state.path = file;
  }
  if (sqlite3_get_autocommit(state.conn.handle) == 0) {
    (void)db::execute_batch(state.conn, "ROLLBACK");
  }
  // Closed before opening: only the last connection to let go of the file makes the next one
  // read the log afresh, as a restart does.
  state.conn = db::Connection();
  (void)ensure_open(state);
}

}  // namespace dispatch
