// The desktop shell: one application, its window and web view, the page's commands and
// events, and the native menu. Free of toolkit types, so start-up code can include it.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "dispatch/reply.h"
#include "shell/core/asset.h"
#include "shell/core/grant.h"
#include "shell/core/menu_model.h"

namespace shell {

struct WindowConfig {
  std::string label;
  std::string url;  // a page file, e.g. "index.html"
  std::string title;
  double width = 0;
  double height = 0;
  double min_width = 0;
  double min_height = 0;
  bool drag_drop_enabled = false;  // the web view's own handling of dropped files
};

// Everything the shell needs to host the page; fixed at build time.
struct AppConfig {
  std::string identifier;  // application id and the name of its per-user directories
  std::string product_name;
  std::string version;
  WindowConfig window;
  std::string content_security_policy;  // sent with every page file
  std::span<const Asset> assets;
  std::string_view icon_rgba;  // icon_size * icon_size RGBA pixels, row by row
  int icon_size = 0;
  Grant grant;
  // When set (development builds), the page is loaded from this origin instead of `assets`.
  std::string dev_server_origin;
};

struct App;

struct AppHooks {
  // Runs once on the first ready event, after the window exists; a failure is written to
  // standard error, shown in a dialog in place of the window until the user closes it, and
  // ends the program with status 101.
  std::function<std::expected<void, std::string>(App&)> setup;
  // Serves every call of the page that is not a shell command, on the main thread.
  std::function<dispatch::Reply(std::string_view name, const nlohmann::json& args)> command;
};

// Runs the application until its window closes; yields the process exit status. A failure
// to build the application (no display, for one) is an error; the caller reports it.
std::expected<int, std::string> run_app(AppConfig config, AppHooks hooks);

// True while a window with `label` is open.
bool has_window(const App& app, std::string_view label);

// Sends `event` with `payload` to every listener of that name in the page; held until the
// page listens when it does not yet. An invalid name is an error and nothing is sent.
std::expected<void, std::string> emit(App& app, std::string_view event,
                                      const nlohmann::json& payload);

// Replaces the application's menu bar; the error is the menu builder's own text.
std::expected<void, std::string> set_menu(App& app, const MenuBar& bar);

// The one application-wide handler of custom menu items, called with the item's id.
void on_menu_event(App& app, std::function<void(App&, std::string_view id)> handler);

// The per-user application-data directory of the application.
std::expected<std::filesystem::path, std::string> data_dir(const App& app);

// Benchmark builds only: called once, when the page's first command arrives.
void set_first_command_observer(std::function<void()> observer);

}  // namespace shell
