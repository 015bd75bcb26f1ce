// The one window: its geometry and icon, the web view inside it, and its saved state.
#include <cstdio>
#include <vector>

#include "shell/core/internals_script.h"
#include "shell/core/window_placement.h"
#include "shell/gtk/app_internal.h"
#include "shell/gtk/view_settings.h"

namespace shell {

namespace {

std::filesystem::path state_file(const App& app) {
  return app.dirs ? app.dirs->config / WINDOW_STATE_FILE_NAME : std::filesystem::path();
}

// The work areas of the connected monitors, the primary one first.
std::vector<WorkArea> monitor_work_areas(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  std::vector<WorkArea> areas;
  auto add = [&](GdkMonitor* monitor) {
    GdkRectangle rect{};
    gdk_monitor_get_workarea(monitor, &rect);
    areas.push_back({rect.x, rect.y, rect.width, rect.height});
  };
  if (primary != nullptr) add(primary);
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    if (monitor != primary) add(monitor);
  }
  return areas;
}

void restore_state(Window& window) {
  const App& app = *window.app;
  const WindowConfig& config = app.config.window;
  window.state.width = static_cast<int>(config.width);
  window.state.height = static_cast<int>(config.height);
  const std::filesystem::path file = state_file(app);
  if (!file.empty()) {
    const WindowStates saved = read_window_states(file);
    if (auto it = saved.find(window.label); it != saved.end()) window.state = it->second;
  }
  WindowState& state = window.state;
  state.width = std::max(state.width, static_cast<int>(config.min_width));
  state.height = std::max(state.height, static_cast<int>(config.min_height));
  // A monitor unplugged or a resolution lowered since the last run must not leave the
  // window out of sight or larger than the screen.
  state = fit_to_work_areas(state, monitor_work_areas(window.gtk_window));
  gtk_window_set_default_size(window.gtk_window, state.width, state.height);
  if (state.x && state.y) gtk_window_move(window.gtk_window, *state.x, *state.y);
  if (state.maximized) gtk_window_maximize(window.gtk_window);
  if (state.fullscreen) gtk_window_fullscreen(window.gtk_window);
}

gboolean on_configure(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
  Window& window = *static_cast<Window*>(data);
  // Only the normal geometry is kept, so that leaving maximized or full-screen state on
  // the next run returns to the size the user chose.
  if (!window.state.maximized && !window.state.fullscreen) {
    int x = 0, y = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &window.state.width, &window.state.height);
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    window.state.x = x;
    window.state.y = y;
  }
  return FALSE;
}

gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  Window& window = *static_cast<Window*>(data);
  window.state.maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  window.state.fullscreen = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  return FALSE;
}

// Closing the window is quitting: the page is asked first, and the window stays until it answers.
gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  Window& window = *static_cast<Window*>(data);
  if (ask_page_before_quitting(*window.app)) return TRUE;
  save_window_state(window);
  return FALSE;
}

void on_destroy(GtkWidget*, gpointer data) {
  App& app = *static_cast<Window*>(data)->app;
  app.window.reset();
}

void set_icon(const App& app, GtkWindow* window) {
  const int size = app.config.icon_size;
  if (size <= 0 || app.config.icon_rgba.size() != static_cast<std::size_t>(size * size * 4)) {
    return;
  }
  GBytes* bytes = g_bytes_new_static(app.config.icon_rgba.data(), app.config.icon_rgba.size());
  GdkPixbuf* icon =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, size, size, size * 4);
  gtk_window_set_icon(window, icon);
  g_object_unref(icon);
  g_bytes_unref(bytes);
}

WebKitWebContext* create_web_context(App& app) {
  WebKitWebsiteDataManager* data_manager = nullptr;
  if (app.dirs) {
    data_manager = webkit_website_data_manager_new(
        "base-data-directory", (app.dirs->data / "webkit").c_str(), "base-cache-directory",
        (app.dirs->cache / "webkit").c_str(), nullptr);
  } else {
    data_manager = webkit_website_data_manager_new_ephemeral();
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data_manager);
  g_object_unref(data_manager);
  apply_context_settings(context);
  register_asset_scheme(app, context);
  return context;
}

WebKitUserContentManager* create_content_manager(App& app) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* script = webkit_user_script_new(
      std::string(internals_script()).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  connect_page_calls(app, content);
  return content;
}

}  // namespace

void save_window_state(const Window& window) {
  const std::filesystem::path file = state_file(*window.app);
  if (file.empty()) return;
  WindowStates states = read_window_states(file);
  states[window.label] = window.state;
  if (auto saved = write_window_states(file, states); !saved) {
    std::fprintf(stderr, "window state not saved: %s\n", saved.error().c_str());
  }
}

void create_main_window(App& app) {
  const WindowConfig& config = app.config.window;
  auto window = std::make_unique<Window>();
  window->app = &app;
  window->label = config.label;
  window->gtk_window = GTK_WINDOW(gtk_application_window_new(app.gtk));
  gtk_window_set_title(window->gtk_window, config.title.c_str());
  GdkGeometry geometry{};
  geometry.min_width = static_cast<int>(config.min_width);
  geometry.min_height = static_cast<int>(config.min_height);
  gtk_window_set_geometry_hints(window->gtk_window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  set_icon(app, window->gtk_window);
  restore_state(*window);

  WebKitWebContext* context = create_web_context(app);
  WebKitUserContentManager* content = create_content_manager(app);
  window->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                              "user-content-manager", content, nullptr));
  g_object_unref(content);
  g_object_unref(context);
  apply_view_settings(window->view, !app.config.dev_server_origin.empty());
  connect_navigation(app, window->view);
  connect_page_recovery(*window);
  paint_theme_background(*window);
  // No native file-drop handling: drags reach the page as its own HTML drag events, and a
  // file dropped from outside cannot navigate the view away (see connect_navigation).
  // The window draws the application's menu-bar model itself: the toolkit's own placement of
  // it depends on desktop settings and does not follow a model set after the window.
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window->gtk_window), FALSE);
  GtkWidget* layout = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(layout), gtk_menu_bar_new_from_model(G_MENU_MODEL(app.menubar)), FALSE,
                     FALSE, 0);
  gtk_box_pack_start(GTK_BOX(layout), GTK_WIDGET(window->view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window->gtk_window), layout);

  g_signal_connect(window->gtk_window, "configure-event", G_CALLBACK(on_configure), window.get());
  g_signal_connect(window->gtk_window, "window-state-event", G_CALLBACK(on_window_state),
                   window.get());
  g_signal_connect(window->gtk_window, "delete-event", G_CALLBACK(on_delete), window.get());
  g_signal_connect(window->gtk_window, "destroy", G_CALLBACK(on_destroy), window.get());

  const std::string uri = app.origin + "/" + config.url;
  webkit_web_view_load_uri(window->view, uri.c_str());
  gtk_widget_show_all(GTK_WIDGET(window->gtk_window));
  gtk_widget_grab_focus(GTK_WIDGET(window->view));
  app.window = std::move(window);
}

}  // namespace shell
