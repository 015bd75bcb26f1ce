#include "app/early_snapshot.h"

#include <sqlite3.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "dispatch/dispatch_command.h"

namespace app {

namespace {

// Rows inserted, changed or deleted on the connection since it opened. It is the store's
// only connection (the data directory is locked), so an unchanged count means unchanged data.
long long changed_rows(db::DbState& state) {
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.poisoned || state.conn.handle == nullptr) return -1;
  return sqlite3_total_changes64(state.conn.handle);
}

}  // namespace

EarlySnapshot::~EarlySnapshot() {
  if (reader.joinable()) reader.join();
}

void start_early_snapshot(EarlySnapshot& early, db::DbState* store) {
  if (store == nullptr || early.started) return;
  early.started = true;
  early.reader = std::thread([&early, store] {
    early.changes_before = changed_rows(*store);
    early.reply = dispatch::dispatch_command("load_all", nlohmann::json::object(), store);
    early.changes_after = changed_rows(*store);
  });
}

std::optional<dispatch::Reply> take_early_snapshot(EarlySnapshot& early, db::DbState* store) {
  if (!early.started || early.taken || store == nullptr) return std::nullopt;
  early.taken = true;
  if (early.reader.joinable()) early.reader.join();
  std::optional<dispatch::Reply> reply = std::move(early.reply);
  early.reply.reset();
  const bool unchanged = early.changes_before >= 0 && early.changes_before == early.changes_after &&
                         changed_rows(*store) == early.changes_after;
  if (!reply || !reply->ok || !unchanged) return std::nullopt;
  return reply;
}

}  // namespace app
