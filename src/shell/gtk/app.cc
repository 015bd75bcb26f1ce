/*
 * Starts and runs the GTK application that hosts the page, and implements the toolkit-free calls
 * of app.h on the internal App state. run_app checks the display and identifier, then fills App
 * with config, hooks, per-user directories, origin and file scopes before running the GLib loop.
 * The first activate builds the menu bar, the window and colour-scheme tracking, then runs the
 * setup hook. App lives on run_app's stack, and the pointer given to the activate signal refers to
 * it.
 */
#include "shell/gtk/app.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "shell/core/paths.h"
#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

std::expected<AppDirs, std::string> resolve_dirs(std::string_view identifier) {
  auto data = app_data_dir(identifier);
  if (!data) return std::unexpected(data.error());
  auto config = app_config_dir(identifier);
  if (!config) return std::unexpected(config.error());
  auto cache = app_cache_dir(identifier);
  if (!cache) return std::unexpected(cache.error());
  // The first directory that cannot be resolved ends resolution; its error stays in app.dirs and
  // comes back later through data_dir.
  return AppDirs{*data, *config, *cache};
}

void resolve_scopes_for_run(App& app) {
  ScopeVariables variables;
  if (app.dirs) variables.appdata = app.dirs->data;
  if (auto home = home_dir()) variables.home = *home;
  if (auto download = download_dir()) variables.download = *download;
  auto scopes = resolve_scopes(app.config.grant, variables);
  // An unresolvable scope grants nothing rather than stopping the program.
  if (scopes)
    app.scopes = std::move(*scopes);
  else
    std::fprintf(stderr, "file access disabled: %s\n", scopes.error().c_str());
}

void on_activate(GtkApplication*, gpointer data) {
  App& app = *static_cast<App*>(data);
  if (app.started) {
    // A second launch lands here through the session bus: show the running window.
    if (app.window) gtk_window_present(app.window->gtk_window);
    return;
  }
  app.started = true;
  install_default_menu_bar(app);
  create_main_window(app);
  follow_desktop_color_scheme(app);
  if (app.hooks.setup) {
    if (auto done = app.hooks.setup(app); !done) {
      const std::string report =
          "Failed to setup app: error encountered during setup hook: " + done.error();
      std::fprintf(stderr, "%s\n", report.c_str());
      std::fflush(stderr);
      // This is kept on App because run_app returns a non-zero exit_status in place of the loop's
      // own status.
      app.exit_status = 101;
      show_startup_failure(app, report);
      g_application_quit(G_APPLICATION(app.gtk));
    }
  }
}

}  // namespace

std::expected<int, std::string> run_app(AppConfig config, AppHooks hooks) {
  // The display must open before any application object exists, and the identifier must pass
  // GLib's check because it names the application.
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("cannot open a display");
  if (!g_application_id_is_valid(config.identifier.c_str())) {
    return std::unexpected("invalid application identifier: " + config.identifier);
  }
  App app;
  app.config = std::move(config);
  app.hooks = std::move(hooks);
  app.dirs = resolve_dirs(app.config.identifier);
  // An empty development origin means the built-in scheme that serves the bundled assets.
  app.origin =
      app.config.dev_server_origin.empty() ? "quillmore://app" : app.config.dev_server_origin;
  resolve_scopes_for_run(app);
  g_set_prgname(app.config.identifier.c_str());
  g_set_application_name(app.config.product_name.c_str());

  app.gtk = gtk_application_new(app.config.identifier.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(app.gtk, "activate", G_CALLBACK(on_activate), &app);
  // Blocks until the application quits; with no arguments passed, GLib sees no command line.
  const int status = g_application_run(G_APPLICATION(app.gtk), 0, nullptr);
  g_object_unref(app.gtk);
  // For example, a failed setup hook yields 101 whatever g_application_run returned.
  return app.exit_status != 0 ? app.exit_status : status;
}

bool has_window(const App& app, std::string_view label) {
  return app.window != nullptr && app.window->label == label;
}

std::expected<void, std::string> emit(App& app, std::string_view event,
                                      const nlohmann::json& payload) {
  std::string payload_json;
  try {
    payload_json = payload.dump();
  } catch (const nlohmann::json::exception& error) {
    return std::unexpected(std::string("payload cannot be serialised: ") + error.what());
  }
  // Serialising first reports an unserialisable payload before the hub sees the event; each
  // delivery the hub returns is then run in the page.
  auto deliveries = shell::emit(app.events, event, std::move(payload_json));
  if (!deliveries) return std::unexpected(deliveries.error());
  for (const EventDelivery& delivery : *deliveries) deliver(app, delivery);
  return {};
}

std::expected<void, std::string> set_menu(App& app, const MenuBar& bar) {
  return install_menu_bar(app, bar);
}

void on_menu_event(App& app, std::function<void(App&, std::string_view id)> handler) {
  app.menu_handler = std::move(handler);
}

std::expected<std::filesystem::path, std::string> data_dir(const App& app) {
  if (!app.dirs) return std::unexpected(app.dirs.error());
  return app.dirs->data;
}

}  // namespace shell
