#include "dispatch/store_recovery.h"

#include <sqlite3.h>

#include <new>

#include "db/reopen.h"

namespace dispatch {

namespace {

std::expected<void, std::string> open_again(db::DbState& state) {
  if (state.path.empty()) return std::unexpected(std::string("the database is not open"));
  auto opened = db::reopen_database_file(state.path);
  if (!opened) return std::unexpected("the database could not be opened again: " + opened.error());
  state.conn = std::move(*opened);
  ++state.reopened;
  return {};
}

}  // namespace

std::expected<void, std::string> ensure_open(db::DbState& state) {
  if (state.conn.handle != nullptr) return {};
  // Memory may still be short after the fault that closed the connection.
  try {
    return open_again(state);
  } catch (const std::bad_alloc&) {
    return std::unexpected(std::string("out of memory"));
  }
}

void reopen_after_trouble(db::DbState& state) noexcept {
  if (state.conn.handle == nullptr) return;
  if (sqlite3_get_autocommit(state.conn.handle) == 0) {
    (void)sqlite3_exec(state.conn.handle, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  try {
    if (const char* file = sqlite3_db_filename(state.conn.handle, "main"); file && *file) {
      state.path = file;
    }
    // Closed before opening: only the last connection to let go of the file makes the next
    // one read the log afresh, as a restart does.
    state.conn = db::Connection();
    (void)open_again(state);
  } catch (const std::bad_alloc&) {
    // Without the memory to open it again the connection stays as it is, or closed; the next
    // command opens it.
  }
}

}  // namespace dispatch
