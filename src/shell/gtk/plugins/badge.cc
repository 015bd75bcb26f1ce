// plugin:window|set_badge_label: the launcher-entry count over the session bus.
#include <charconv>

#include "shell/gtk/plugins/plugin_call.h"

namespace shell::plugins {

// The launcher-entry count of docks that show one; a value that is not a whole number
// clears it, since those docks show numbers only.
void badge_call(App& app, const nlohmann::json& args, PageReply pending) {
  const nlohmann::json* label = string_arg(args, "label");
  if (label == nullptr || !has_window(app, label->get<std::string>())) {
    return finish_error(pending, "plugin:window|set_badge_label: no such window");
  }
  std::optional<std::int64_t> count;
  if (const nlohmann::json* value = string_arg(args, "value")) {
    const std::string& text = value->get_ref<const std::string&>();
    std::int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size()) count = number;
  }
  if (GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(app.gtk))) {
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&properties, "{sv}", "count", g_variant_new_int64(count.value_or(0)));
    g_variant_builder_add(&properties, "{sv}", "count-visible",
                          g_variant_new_boolean(count.has_value()));
    const std::string app_uri = "application://" + app.config.identifier + ".desktop";
    g_dbus_connection_emit_signal(bus, nullptr, "/com/quillmore/LauncherEntry",
                                  "com.canonical.Unity.LauncherEntry", "Update",
                                  g_variant_new("(sa{sv})", app_uri.c_str(), &properties), nullptr);
  }
  finish_ok(pending, "null");
}

}  // namespace shell::plugins
