// The native menu bar as plain data; the shell turns it into the toolkit's menus.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Platform items that act without reaching the program. Those without a Linux meaning
// (Services, Hide Others, Show All) do not exist here.
enum class PredefinedItem {
  quit,
  close_window,
  minimize,
  toggle_full_screen,
  hide,
  undo,
  redo,
  cut,
  copy,
  paste,
  select_all,
};

enum class MenuEntryKind { custom, predefined, separator, submenu };

struct MenuEntry {
  MenuEntryKind kind = MenuEntryKind::separator;
  std::string text;         // custom item text or submenu title
  std::string id;           // custom items only
  std::string accelerator;  // custom items only, e.g. "CmdOrCtrl+Shift+N"; empty for none
  // Custom items only: keys shown beside the text but not bound, e.g. "CmdOrCtrl+Z"; empty
  // for none. Never set together with `accelerator`.
  std::string shown_keys;
  PredefinedItem predefined = PredefinedItem::quit;
  std::vector<MenuEntry> entries;  // submenus only
};

// A bar is the list of its top-level submenus, left to right.
struct MenuBar {
  std::vector<MenuEntry> submenus;
};

MenuEntry custom_item(std::string text, std::string id, std::string accelerator = {});
// A custom item that shows `keys` beside its text without binding them: the keys reach the
// web view and the page's key handler, which do what the item does.
MenuEntry page_keys_item(std::string text, std::string id, std::string keys);
MenuEntry predefined_item(PredefinedItem kind);
MenuEntry separator();
MenuEntry submenu(std::string title, std::vector<MenuEntry> entries);

// The title a predefined item shows ("Copy", "Minimize", ...); Quit and Hide name the
// application, `app_name`, as in "Quit Quillmore".
std::string predefined_title(PredefinedItem kind, std::string_view app_name);

// The toolkit accelerator bound to a predefined item ("<Primary>q"), or "" for none. The
// editing items get none: the toolkit would take those keys before the web view sees
// them, and the page handles its own undo keys.
std::string_view predefined_accelerator(PredefinedItem kind);

// The keys a predefined item shows beside its title, in the toolkit's form: its accelerator,
// or for the editing items the web view's own keys ("<Primary>c"), shown but not bound.
std::string_view predefined_shown_keys(PredefinedItem kind);

// The toolkit accelerator ("<Primary><Shift>n") for the platform-neutral form
// ("CmdOrCtrl+Shift+N"): modifiers joined to one key by "+". An unknown modifier or key,
// a missing key or a repeated modifier is an error naming the accelerator.
std::expected<std::string, std::string> toolkit_accelerator(std::string_view accelerator);

// Checks a bar before it is shown: every top-level entry a submenu, custom ids non-empty
// and unique, every accelerator and shown key valid, no item with both. The error names the
// first offending entry.
std::expected<void, std::string> validate_menu_bar(const MenuBar& bar);

}  // namespace shell
