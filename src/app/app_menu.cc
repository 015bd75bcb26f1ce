#include "app/app_menu.h"

#include "app/app_config.h"

namespace app {

using shell::custom_item;
using shell::page_keys_item;
using shell::predefined_item;
using shell::PredefinedItem;
using shell::separator;
using shell::submenu;

std::expected<shell::MenuBar, std::string> build_app_menu() {
  // Services, Hide Others and Show All have no meaning on Linux desktops and are left out;
  // the separators around them collapse into one.
  auto application =
      submenu(std::string(PRODUCT_NAME), {custom_item("About Quillmore", "about"), separator(),
                                          custom_item("Settings\u2026", "settings", "CmdOrCtrl+,"),
                                          separator(), predefined_item(PredefinedItem::hide),
                                          separator(), predefined_item(PredefinedItem::quit)});
  auto file =
      submenu("File", {custom_item("New Task", "new_task", "CmdOrCtrl+N"),
                       custom_item("New Area", "new_area", "CmdOrCtrl+Alt+N"),
                       custom_item("New Project", "new_project", "CmdOrCtrl+Shift+N"), separator(),
                       submenu("Import", {custom_item("Import CSV", "import_csv")}),
                       submenu("Export", {custom_item("Export CSV", "export_csv")}), separator(),
                       predefined_item(PredefinedItem::close_window)});
  // Undo, Redo and Select All are the page's: the web view's own editing commands would miss
  // the page's history and select the whole page outside a text field. Their keys are shown
  // but not bound, so they still reach the web view and the page's key handler.
  auto edit =
      submenu("Edit", {page_keys_item("Undo", "undo", "CmdOrCtrl+Z"),
                       page_keys_item("Redo", "redo", "CmdOrCtrl+Shift+Z"), separator(),
                       predefined_item(PredefinedItem::cut), predefined_item(PredefinedItem::copy),
                       predefined_item(PredefinedItem::paste),
                       page_keys_item("Select All", "select_all", "CmdOrCtrl+A")});
  auto view =
      submenu("View", {custom_item("Task View", "view_task", "CmdOrCtrl+1"),
                       custom_item("Timeline View", "view_timeline", "CmdOrCtrl+2"),
                       custom_item("Timebox View", "view_timebox", "CmdOrCtrl+3"), separator(),
                       custom_item("Toggle Sidebar", "toggle_sidebar", "CmdOrCtrl+\\"),
                       custom_item("Toggle Inbox", "toggle_inbox", "CmdOrCtrl+Shift+I"),
                       separator(), custom_item("Zoom In", "zoom_in", "CmdOrCtrl+="),
                       custom_item("Zoom Out", "zoom_out", "CmdOrCtrl+-"),
                       custom_item("Actual Size", "zoom_reset", "CmdOrCtrl+0"), separator(),
                       predefined_item(PredefinedItem::toggle_full_screen)});
  auto window = submenu("Window", {predefined_item(PredefinedItem::minimize), separator(),
                                   predefined_item(PredefinedItem::toggle_full_screen)});
  auto help =
      submenu("Help ", {custom_item("User Guide", "user_guide"),
                        custom_item("Keyboard Shortcuts", "keyboard_shortcuts"), separator(),
                        custom_item("Install Sample Data...", "install_sample"), separator(),
                        custom_item("Send Feedback...", "send_feedback")});
  shell::MenuBar bar{{std::move(application), std::move(file), std::move(edit), std::move(view),
                      std::move(window), std::move(help)}};
  if (auto valid = shell::validate_menu_bar(bar); !valid) return std::unexpected(valid.error());
  return bar;
}

}  // namespace app
