// Keeps the window in step with the desktop and the page. The web view and the menu bar follow
// the toolkit's prefer-dark setting by themselves; where the desktop settings portal runs, its
// colour-scheme choice drives that setting, as it does for native applications, unless the
// page's own theme is dark or light.
#include "shell/core/color_scheme.h"
#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* SETTINGS_INTERFACE = "org.freedesktop.portal.Settings";
constexpr const char* APPEARANCE = "org.freedesktop.appearance";
constexpr const char* COLOR_SCHEME = "color-scheme";

constexpr const char* PREFER_DARK = "gtk-application-prefer-dark-theme";

// Takes `value`. A portal switched back to "no preference" during the run returns the
// window to the toolkit's own setting, which is why that setting is kept from the start.
void apply_color_scheme(App& app, GVariant* value) {
  while (value != nullptr && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  if (value == nullptr) return;
  std::optional<std::uint32_t> scheme;
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) scheme = g_variant_get_uint32(value);
  g_variant_unref(value);
  app.desktop_prefers_dark = prefers_dark(scheme, app.toolkit_prefers_dark);
  apply_window_theme(app);
}

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
  if (reply == nullptr) return;  // no portal on this desktop
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  apply_color_scheme(*static_cast<App*>(data), value);
  g_variant_unref(reply);
}

void on_setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, gpointer data) {
  const gchar* group = nullptr;
  const gchar* key = nullptr;
  GVariant* value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &group, &key, &value);
  if (g_strcmp0(group, APPEARANCE) == 0 && g_strcmp0(key, COLOR_SCHEME) == 0) {
    apply_color_scheme(*static_cast<App*>(data), value);
  } else {
    g_variant_unref(value);
  }
}

}  // namespace

void apply_window_theme(const App& app) {
  const gboolean dark =
      window_prefers_dark(app.page_theme, app.desktop_prefers_dark) ? TRUE : FALSE;
  g_object_set(gtk_settings_get_default(), PREFER_DARK, dark, nullptr);
}

void follow_desktop_color_scheme(App& app) {
  gboolean toolkit_dark = FALSE;
  g_object_get(gtk_settings_get_default(), PREFER_DARK, &toolkit_dark, nullptr);
  app.toolkit_prefers_dark = toolkit_dark != FALSE;
  app.desktop_prefers_dark = app.toolkit_prefers_dark;
  GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app.gtk));
  if (bus == nullptr) return;
  g_dbus_connection_signal_subscribe(bus, PORTAL_NAME, SETTINGS_INTERFACE, "SettingChanged",
                                     PORTAL_PATH, APPEARANCE, G_DBUS_SIGNAL_FLAGS_NONE,
                                     on_setting_changed, &app, nullptr);
  g_dbus_connection_call(bus, PORTAL_NAME, PORTAL_PATH, SETTINGS_INTERFACE, "Read",
                         g_variant_new("(ss)", APPEARANCE, COLOR_SCHEME), G_VARIANT_TYPE("(v)"),
                         G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, on_read, &app);
}

namespace {

constexpr const char* BACKGROUND_CSS = "quillmore-theme-background";
constexpr const char* BACKGROUND_VIEW = "quillmore-theme-view";

// `data` is the window; its web view and style provider hang on it, so the handler goes with it.
void apply_background(GtkSettings* settings, GParamSpec*, gpointer data) {
  auto* window = G_OBJECT(data);
  auto* css = static_cast<GtkCssProvider*>(g_object_get_data(window, BACKGROUND_CSS));
  auto* view = static_cast<WebKitWebView*>(g_object_get_data(window, BACKGROUND_VIEW));
  gboolean dark = FALSE;
  g_object_get(settings, PREFER_DARK, &dark, nullptr);
  const std::string color(theme_background(dark != FALSE));
  GdkRGBA rgba{};
  if (css == nullptr || view == nullptr || !gdk_rgba_parse(&rgba, color.c_str())) return;
  webkit_web_view_set_background_color(view, &rgba);
  const std::string rule = "window, window > box { background-color: " + color + "; }";
  gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
}

}  // namespace

void paint_theme_background(Window& window) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(GTK_WIDGET(window.gtk_window)),
                                            GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data_full(G_OBJECT(window.gtk_window), BACKGROUND_CSS, css, g_object_unref);
  g_object_set_data(G_OBJECT(window.gtk_window), BACKGROUND_VIEW, window.view);
  GtkSettings* settings = gtk_settings_get_default();
  apply_background(settings, nullptr, window.gtk_window);
  g_signal_connect_object(settings, "notify::gtk-application-prefer-dark-theme",
                          G_CALLBACK(apply_background), window.gtk_window,
                          static_cast<GConnectFlags>(0));
}

}  // namespace shell
