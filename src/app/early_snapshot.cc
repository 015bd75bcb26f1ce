#include "app/early_snapshot.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "dispatch/dispatch_command.h"
#include "dispatch/locked_call.h"

namespace app {

namespace {

// Rows inserted, changed or deleted on the connection since it opened, and which opening of
// the file it is (trouble opens it again, counting from zero). It is the store's only
// connection (the data directory is locked), so an unchanged mark means unchanged data.
ChangeMark change_mark(db::DbState& state) {
  auto mark = dispatch::with_locked_connection(
      state, [&](db::Connection& conn) -> std::expected<ChangeMark, std::string> {
        return ChangeMark{state.reopened, sqlite3_total_changes64(conn.handle)};
      });
  return mark.value_or(ChangeMark{});
}

}  // namespace

EarlySnapshot::~EarlySnapshot() {
  if (reader.joinable()) reader.join();
}

void start_early_snapshot(EarlySnapshot& early, db::DbState* store) {
  if (store == nullptr || early.started) return;
  early.started = true;
  early.reader = std::thread([&early, store] {
    early.changes_before = change_mark(*store);
    early.reply = dispatch::dispatch_command("load_all", nlohmann::json::object(), store);
    early.changes_after = change_mark(*store);
  });
}

std::optional<dispatch::Reply> take_early_snapshot(EarlySnapshot& early, db::DbState* store) {
  if (!early.started || early.taken || store == nullptr) return std::nullopt;
  early.taken = true;
  if (early.reader.joinable()) early.reader.join();
  std::optional<dispatch::Reply> reply = std::move(early.reply);
  early.reply.reset();
  const bool unchanged = early.changes_before.known() &&
                         early.changes_before == early.changes_after &&
                         change_mark(*store) == early.changes_after;
  if (!reply || !reply->ok || !unchanged) return std::nullopt;
  return reply;
}

}  // namespace app
