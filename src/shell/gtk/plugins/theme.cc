// plugin:window|set_theme: the window's own parts (its menu bar) follow the page's theme.
#include "shell/gtk/plugins/plugin_call.h"

namespace shell::plugins {

// "dark" and "light" hold whatever the desktop prefers; "auto" gives the choice back to it.
void theme_call(App& app, const nlohmann::json& args, PageReply pending) {
  const nlohmann::json* label = string_arg(args, "label");
  if (label == nullptr || !has_window(app, label->get<std::string>())) {
    return finish_error(pending, "plugin:window|set_theme: no such window");
  }
  const nlohmann::json* theme = string_arg(args, "theme");
  if (theme == nullptr)
    return finish_error(pending, missing_arg("plugin:window|set_theme", "theme"));
  const std::string& text = theme->get_ref<const std::string&>();
  if (text != "dark" && text != "light" && text != "auto") {
    return finish_error(pending, "plugin:window|set_theme: theme must be dark, light or auto");
  }
  app.page_theme = text;
  apply_window_theme(app);
  finish_ok(pending, "null");
}

}  // namespace shell::plugins
