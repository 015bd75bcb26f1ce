/*
 * Fills SharedState while the window is being set up: directory lock, database, early snapshot,
 * then the menu bar and its event handler.
 */
#include "app/setup_app.h"

#include <cstdio>

#include "app/app_menu.h"
#include "app/menu_events.h"
#include "db/bootstrap.h"
#include "shell/gtk/app.h"

namespace app {

std::expected<void, std::string> setup_app(shell::App& app, SharedState& state) {
  const auto data_dir = shell::data_dir(app);
  // With no data directory, no lock is taken, and init_database is given the empty optional.
  if (data_dir) {
    auto lock = db::lock_data_dir(*data_dir);
    if (!lock) return std::unexpected(lock.error());
    state.lock = std::move(*lock);
  }
  auto conn = db::init_database(data_dir, db::report_to(stdout));
  if (!conn) return std::unexpected(conn.error());
  state.db = std::make_unique<db::DbState>();
  state.db->conn = std::move(*conn);
  // This starts only after the connection is stored in state.db, because the reader thread works
  // on that DbState.
  start_early_snapshot(state.early, state.db.get());

  auto menu = build_app_menu();
  if (!menu) return std::unexpected(menu.error());
  if (auto installed = shell::set_menu(app, *menu); !installed) {
    return std::unexpected(installed.error());
  }
  shell::on_menu_event(app, handle_menu_event);
  return {};
}

}  // namespace app
