// Turns the menu bar data into the toolkit's menu model, actions and accelerators.
#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

// Every custom item shares this one action, which takes a string parameter. The item's id travels
// as the target, so a bar of any size needs only this action.
constexpr const char* CUSTOM_ACTION = "menu";

App& app_of(gpointer data) { return *static_cast<App*>(data); }

// The parameter is the id that build_menu set as the item's target. Without a menu_handler, the
// click does nothing.
void on_custom_item(GSimpleAction*, GVariant* parameter, gpointer data) {
  App& app = app_of(data);
  if (app.menu_handler) app.menu_handler(app, g_variant_get_string(parameter, nullptr));
}

// Quits at once only when ask_page_before_quitting returns false; otherwise the quit is left to
// the page.
void on_quit(GSimpleAction*, GVariant*, gpointer data) {
  App& app = app_of(data);
  if (!ask_page_before_quitting(app)) quit_now(app);
}

void on_close_window(GSimpleAction*, GVariant*, gpointer data) {
  if (App& app = app_of(data); app.window) gtk_window_close(app.window->gtk_window);
}

void on_minimize(GSimpleAction*, GVariant*, gpointer data) {
  if (App& app = app_of(data); app.window) gtk_window_iconify(app.window->gtk_window);
}

// Picks the direction from the window's recorded fullscreen state, not by asking the toolkit.
void on_toggle_full_screen(GSimpleAction*, GVariant*, gpointer data) {
  App& app = app_of(data);
  if (!app.window) return;
  if (app.window->state.fullscreen)
    gtk_window_unfullscreen(app.window->gtk_window);
  else
    gtk_window_fullscreen(app.window->gtk_window);
}

// The editing command is a template argument, so each row of PREDEFINED can hold a plain function
// pointer with the signature the activate signal expects.
template <const char* COMMAND>
void on_editing(GSimpleAction*, GVariant*, gpointer data) {
  if (App& app = app_of(data); app.window) {
    webkit_web_view_execute_editing_command(app.window->view, COMMAND);
  }
}

struct PredefinedAction {
  PredefinedItem kind;
  const char* name;
  void (*activate)(GSimpleAction*, GVariant*, gpointer);
};

// A string literal cannot be a template argument, so these named arrays give on_editing pointers
// it can take.
constexpr char UNDO[] = WEBKIT_EDITING_COMMAND_UNDO;
constexpr char REDO[] = WEBKIT_EDITING_COMMAND_REDO;
constexpr char CUT[] = WEBKIT_EDITING_COMMAND_CUT;
constexpr char COPY[] = WEBKIT_EDITING_COMMAND_COPY;
constexpr char PASTE[] = WEBKIT_EDITING_COMMAND_PASTE;
constexpr char SELECT_ALL[] = WEBKIT_EDITING_COMMAND_SELECT_ALL;

// Each name becomes the action "app.<name>" in ensure_actions and build_menu. Hide and minimize
// share a handler, so both iconify the window.
constexpr PredefinedAction PREDEFINED[] = {
    {PredefinedItem::quit, "quit", on_quit},
    {PredefinedItem::close_window, "close-window", on_close_window},
    {PredefinedItem::minimize, "minimize", on_minimize},
    {PredefinedItem::hide, "hide", on_minimize},
    {PredefinedItem::toggle_full_screen, "toggle-full-screen", on_toggle_full_screen},
    {PredefinedItem::undo, "undo", on_editing<UNDO>},
    {PredefinedItem::redo, "redo", on_editing<REDO>},
    {PredefinedItem::cut, "cut", on_editing<CUT>},
    {PredefinedItem::copy, "copy", on_editing<COPY>},
    {PredefinedItem::paste, "paste", on_editing<PASTE>},
    {PredefinedItem::select_all, "select-all", on_editing<SELECT_ALL>},
};

// Linear search of the rows by kind.
const PredefinedAction& predefined_action(PredefinedItem kind) {
  for (const PredefinedAction& action : PREDEFINED) {
    if (action.kind == kind) return action;
  }
  return PREDEFINED[0];
}

// The lookup of the custom action stops every later call, so no action is added or connected
// twice. The action map keeps its own reference, so each action is released right after it is
// added.
void ensure_actions(App& app) {
  GActionMap* map = G_ACTION_MAP(app.gtk);
  if (g_action_map_lookup_action(map, CUSTOM_ACTION) != nullptr) return;
  GSimpleAction* custom = g_simple_action_new(CUSTOM_ACTION, G_VARIANT_TYPE_STRING);
  g_signal_connect(custom, "activate", G_CALLBACK(on_custom_item), &app);
  g_action_map_add_action(map, G_ACTION(custom));
  g_object_unref(custom);
  for (const PredefinedAction& predefined : PREDEFINED) {
    GSimpleAction* action = g_simple_action_new(predefined.name, nullptr);
    g_signal_connect(action, "activate", G_CALLBACK(predefined.activate), &app);
    g_action_map_add_action(map, G_ACTION(action));
    g_object_unref(action);
    // Predefined keys are bound here once, not per menu bar; a kind with an empty accelerator
    // binds nothing.
    if (const std::string keys(predefined_accelerator(predefined.kind)); !keys.empty()) {
      const std::string detailed = std::string("app.") + predefined.name;
      const char* accelerators[] = {keys.c_str(), nullptr};
      gtk_application_set_accels_for_action(app.gtk, detailed.c_str(), accelerators);
    }
  }
}

std::string custom_action_name(const std::string& id) {
  // The floating string is sunk so that it can be released here after printing.
  GVariant* target = g_variant_ref_sink(g_variant_new_string(id.c_str()));
  // Gives the detailed name that gtk_application_set_accels_for_action needs to bind keys to the
  // custom action with this id as its target.
  gchar* detailed =
      g_action_print_detailed_name((std::string("app.") + CUSTOM_ACTION).c_str(), target);
  std::string name = detailed;
  g_free(detailed);
  g_variant_unref(target);
  return name;
}

// Keys for one custom item, gathered while the bar is built and bound only once the whole bar has
// been built without error.
struct Accelerator {
  std::string action;
  std::string keys;
};

// The toolkit draws an item's "accel" attribute beside its text and binds nothing to it, so
// keys the web view must keep can still be shown.
void show_keys(GMenuItem* item, const std::string& keys) {
  g_menu_item_set_attribute(item, "accel", "s", keys.c_str());
}

// The toolkit form of `accelerator`, or the error that names it.
std::expected<std::string, std::string> parsed_keys(const std::string& accelerator) {
  // An error from toolkit_accelerator passes through unchanged. A string it accepts must still
  // parse to a key, or it is rejected, with the text as given quoted in the message.
  auto keys = toolkit_accelerator(accelerator);
  if (!keys) return keys;
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accelerator_parse(keys->c_str(), &key, &modifiers);
  if (key == 0) return std::unexpected("invalid accelerator \"" + accelerator + "\"");
  return keys;
}

// Builds one menu; separators become section breaks, the toolkit's way of drawing them.
std::expected<GMenu*, std::string> build_menu(const App& app, const std::vector<MenuEntry>& entries,
                                              std::vector<Accelerator>& accelerators) {
  GMenu* menu = g_menu_new();
  GMenu* section = g_menu_new();
  // An empty section is dropped, so a leading separator or two separators in a row add no blank
  // group. A fresh section always replaces the old one.
  auto close_section = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0) {
      g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    }
    g_object_unref(section);
    section = g_menu_new();
  };
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntryKind::separator:
        close_section();
        break;
      case MenuEntryKind::custom: {
        // A default-constructed expected holds an empty string, so an absent accelerator or
        // shown-keys field counts as success with nothing to bind or show.
        std::expected<std::string, std::string> bound, shown;
        if (!entry.accelerator.empty()) bound = parsed_keys(entry.accelerator);
        if (!entry.shown_keys.empty()) shown = parsed_keys(entry.shown_keys);
        // Either bad key string fails the whole menu, with the bound one's error reported first.
        // Both menus built so far are released before returning.
        if (!bound || !shown) {
          g_object_unref(section);
          g_object_unref(menu);
          return std::unexpected(!bound ? bound.error() : shown.error());
        }
        GMenuItem* item = g_menu_item_new(entry.text.c_str(), nullptr);
        // The item takes over the floating target variant.
        g_menu_item_set_action_and_target_value(item, (std::string("app.") + CUSTOM_ACTION).c_str(),
                                                g_variant_new_string(entry.id.c_str()));
        if (!shown->empty()) show_keys(item, *shown);
        g_menu_append_item(section, item);
        g_object_unref(item);
        // Only bound keys are collected; shown keys are merely drawn beside the text.
        if (!bound->empty()) accelerators.push_back({custom_action_name(entry.id), *bound});
        break;
      }
      case MenuEntryKind::predefined: {
        const PredefinedAction& action = predefined_action(entry.predefined);
        GMenuItem* item =
            g_menu_item_new(predefined_title(entry.predefined, app.config.product_name).c_str(),
                            (std::string("app.") + action.name).c_str());
        // A bound accelerator is drawn by the toolkit itself.
        if (predefined_accelerator(entry.predefined).empty()) {
          const std::string shown(predefined_shown_keys(entry.predefined));
          if (!shown.empty()) show_keys(item, shown);
        }
        g_menu_append_item(section, item);
        g_object_unref(item);
        break;
      }
      case MenuEntryKind::submenu: {
        // The child adds to the same accelerators list. A failure deep in the tree unwinds through
        // every level, and each level releases what it built.
        auto child = build_menu(app, entry.entries, accelerators);
        if (!child) {
          g_object_unref(section);
          g_object_unref(menu);
          return child;
        }
        // The section takes its own reference to the child, so the child is released next.
        g_menu_append_submenu(section, entry.text.c_str(), G_MENU_MODEL(*child));
        g_object_unref(*child);
        break;
      }
    }
  }
  // Appends the last group; the fresh empty section this leaves behind is released on the next
  // line.
  close_section();
  g_object_unref(section);
  return menu;
}

}  // namespace

// Validates before touching anything, then builds the full bar into a temporary model. Any error
// returns with the shown menu and the key bindings left as they were.
std::expected<void, std::string> install_menu_bar(App& app, const MenuBar& bar) {
  if (auto valid = validate_menu_bar(bar); !valid) return valid;
  ensure_actions(app);
  std::vector<Accelerator> accelerators;
  GMenu* menubar = g_menu_new();
  for (const MenuEntry& top : bar.submenus) {
    auto menu = build_menu(app, top.entries, accelerators);
    if (!menu) {
      g_object_unref(menubar);
      return std::unexpected(menu.error());
    }
    g_menu_append_submenu(menubar, top.text.c_str(), G_MENU_MODEL(*menu));
    g_object_unref(*menu);
  }
  // Only now, with the whole bar built, does anything change for the user. The window draws
  // one model for the whole run, so a new bar swaps that model's items.
  if (app.menubar == nullptr) app.menubar = g_menu_new();
  // Items are copied into the existing model one by one, because the window keeps drawing
  // app.menubar itself.
  g_menu_remove_all(app.menubar);
  const int count = g_menu_model_get_n_items(G_MENU_MODEL(menubar));
  for (int i = 0; i < count; ++i) {
    GMenuItem* item = g_menu_item_new_from_model(G_MENU_MODEL(menubar), i);
    g_menu_append_item(app.menubar, item);
    g_object_unref(item);
  }
  g_object_unref(menubar);
  // Custom keys are bound only after the model swap; each call sets the full key list for that
  // detailed action name.
  for (const Accelerator& accelerator : accelerators) {
    const char* keys[] = {accelerator.keys.c_str(), nullptr};
    gtk_application_set_accels_for_action(app.gtk, accelerator.action.c_str(), keys);
  }
  return {};
}

void install_default_menu_bar(App& app) {
  // A bar with one submenu named after the product, holding only Quit; the install result is
  // ignored.
  MenuBar bar{{submenu(app.config.product_name, {predefined_item(PredefinedItem::quit)})}};
  (void)install_menu_bar(app, bar);
}

}  // namespace shell
