// The bridge from the program's own menu items to the page's events.
#pragma once

#include <span>
#include <string_view>

namespace shell {
struct App;
}

namespace app {

struct MenuEvent {
  std::string_view id;       // the menu item's id
  std::string_view event;    // the page event it becomes
  std::string_view payload;  // a JSON string payload; empty means JSON null
};

// One row per custom menu item.
std::span<const MenuEvent> menu_event_table();

// The row whose id equals `id` exactly (case-sensitive, no trimming); null for none.
const MenuEvent* menu_event_for(std::string_view id);

// Emits the event of the chosen item to the page when window `main` is open; an unknown
// id, a missing window and a failed emit all end the call quietly.
void handle_menu_event(shell::App& app, std::string_view id);

}  // namespace app
