/*
 * Turns custom menu items into page events through a fixed table. handle_menu_event checks that
 * the main window exists, finds the row with menu_event_for and emits that row's event with a JSON
 * payload.
 */
#include "app/menu_events.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "app/app_config.h"
#include "shell/gtk/app.h"

namespace app {

std::span<const MenuEvent> menu_event_table() {
  // The three view items share the "menu-view" event and differ only in their payload string;
  // every other row has an empty payload, which is sent as JSON null.
  static constexpr std::array<MenuEvent, 22> TABLE{{
      {"about", "menu-about", ""},
      {"settings", "menu-settings", ""},
      {"new_task", "menu-new-task", ""},
      {"new_area", "menu-new-area", ""},
      {"new_project", "menu-new-project", ""},
      {"import_csv", "menu-import-csv", ""},
      {"export_csv", "menu-export-csv", ""},
      {"undo", "menu-undo", ""},
      {"redo", "menu-redo", ""},
      {"select_all", "menu-select-all", ""},
      {"view_task", "menu-view", "task"},
      {"view_timeline", "menu-view", "timeline"},
      {"view_timebox", "menu-view", "timebox"},
      {"toggle_sidebar", "menu-toggle-sidebar", ""},
      {"toggle_inbox", "menu-toggle-inbox", ""},
      {"zoom_in", "menu-zoom-in", ""},
      {"zoom_out", "menu-zoom-out", ""},
      {"zoom_reset", "menu-zoom-reset", ""},
      {"user_guide", "menu-user-guide", ""},
      {"keyboard_shortcuts", "menu-keyboard-shortcuts", ""},
      {"install_sample", "menu-install-sample", ""},
      {"send_feedback", "menu-send-feedback", ""},
  }};
  return TABLE;
}

const MenuEvent* menu_event_for(std::string_view id) {
  const auto table = menu_event_table();
  // A linear search on the id field, comparing bytes exactly; the first matching row of the 22
  // wins.
  const auto row = std::ranges::find(table, id, &MenuEvent::id);
  return row == table.end() ? nullptr : &*row;
}

void handle_menu_event(shell::App& app, std::string_view id) {
  // Checked before the lookup, so nothing is emitted once the page's window is gone.
  if (!shell::has_window(app, MAIN_WINDOW)) return;
  const MenuEvent* row = menu_event_for(id);
  if (row == nullptr) return;
  const nlohmann::json payload =
      row->payload.empty() ? nlohmann::json(nullptr) : nlohmann::json(row->payload);
  (void)shell::emit(app, row->event, payload);
}

}  // namespace app
