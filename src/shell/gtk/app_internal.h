// The shell's own state behind `shell::App`; only the shell's toolkit code includes this.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/core/event_hub.h"
#include "shell/core/grant.h"
#include "shell/core/page_recovery.h"
#include "shell/core/window_state.h"
#include "shell/gtk/app.h"

namespace shell {

struct Window {
  App* app = nullptr;
  std::string label;
  GtkWindow* gtk_window = nullptr;
  WebKitWebView* view = nullptr;
  WindowState state;  // the normal (not maximized, not full-screen) geometry and the flags
  PageRecovery recovery;
  GtkWidget* reload_question = nullptr;  // shown while the user is asked to reload the page
};

struct AppDirs {
  std::filesystem::path data;
  std::filesystem::path config;
  std::filesystem::path cache;
};

struct App {
  AppConfig config;
  AppHooks hooks;
  GtkApplication* gtk = nullptr;
  std::unique_ptr<Window> window;  // the one window, once created
  bool started = false;
  int exit_status = 0;
  std::expected<AppDirs, std::string> dirs = std::unexpected("not resolved");
  std::string origin;  // the page's origin, e.g. "quillmore://app"
  EventHub events;
  PathScopes scopes;
  std::function<void(App&, std::string_view)> menu_handler;
  GMenu* menubar = nullptr;           // the application's one menu-bar model, kept for the run
  bool toolkit_prefers_dark = false;  // the toolkit's own dark setting, before the portal's
  bool desktop_prefers_dark = false;  // what the desktop prefers, the portal's word first
  std::string page_theme = "auto";    // the page's theme as it last said: "dark", "light", "auto"
};

// Draws the window dark or light as the page's theme and the desktop's preference say.
void apply_window_theme(const App& app);

// One pending answer to the page; finished exactly once.
struct PageReply {
  WebKitScriptMessageReply* reply = nullptr;
  JSCContext* context = nullptr;
};
PageReply hold_reply(WebKitScriptMessageReply* reply, JSCValue* message);
void finish_ok(PageReply& pending, std::string_view json_text);
void finish_error(PageReply& pending, std::string_view text);

// window.cc
void create_main_window(App& app);
void save_window_state(const Window& window);
// asset_scheme.cc
void register_asset_scheme(App& app, WebKitWebContext* context);
// navigation.cc
void connect_navigation(App& app, WebKitWebView* view);
bool is_app_uri(const App& app, std::string_view uri);
// page_recovery.cc: reloads the page when its web process stops on its own.
void connect_page_recovery(Window& window);
// ipc.cc
void connect_page_calls(App& app, WebKitUserContentManager* content);
// plugins/plugin_table.cc: a call whose name starts with "plugin:"; finishes `pending` itself.
void handle_plugin_call(App& app, std::string_view command, const nlohmann::json& args,
                        PageReply pending);
// plugins/opener.cc: hands `address` to the system handler; `done` gets the outcome on
// the main thread: the reason, in words, when no application is set for the address's kind
// or it could not be started.
void open_with_system(App& app, std::string address,
                      std::function<void(std::expected<void, std::string>)> done);
// events.cc
void deliver(App& app, const EventDelivery& delivery);
// menu_gtk.cc
std::expected<void, std::string> install_menu_bar(App& app, const MenuBar& bar);
void install_default_menu_bar(App& app);
// startup_failure.cc: shows `report`, the line standard error got, in place of the window until
// the user closes it.
void show_startup_failure(App& app, const std::string& report);
// dark_mode.cc
void follow_desktop_color_scheme(App& app);
// Paints the window and its web view in the theme's background, following the dark setting.
void paint_theme_background(Window& window);
// quit.cc: Quit, Ctrl+Q and closing the window ask the page first, which answers with
// plugin:app|quit once its writes are done. False (the caller quits at once) when no page
// listens for the question or its web process no longer answers.
bool ask_page_before_quitting(App& app);
// Saves the window state and ends the event loop.
void quit_now(App& app);
// `quit_now` once the loop is idle, after the reply being finished has gone out.
void quit_after_reply(App& app);

}  // namespace shell
