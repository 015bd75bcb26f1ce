// The shell commands that the grant lets the page call, one row each, and their lookup.
#include <array>

#include "shell/gtk/plugins/plugin_call.h"
#include "shell/gtk/plugins/plugin_names.h"

namespace shell {
namespace plugins {

// The table is static and constexpr, so it is built once and every span points at the same rows.
// Lookup is by exact name; row order only shows in plugin_command_names.
std::span<const PluginCommand> plugin_commands() {
  static constexpr std::array<PluginCommand, 10> TABLE{{
      {"plugin:event|listen", listen_call},
      {"plugin:event|unlisten", unlisten_call},
      {"plugin:dialog|open", open_dialog_call},
      {"plugin:dialog|save", save_dialog_call},
      {"plugin:fs|read_text_file", read_call},
      {"plugin:fs|write_text_file", write_call},
      {"plugin:shell|open", open_call},
      {"plugin:window|set_badge_label", badge_call},
      {"plugin:window|set_theme", theme_call},
      {"plugin:app|quit", quit_call},
  }};
  return TABLE;
}

const nlohmann::json* string_arg(const nlohmann::json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  // The pointer refers into `args` and is valid only while `args` is.
  return it != args.end() && it->is_string() ? &*it : nullptr;
}

std::string missing_arg(std::string_view command, std::string_view key) {
  return std::string(command) + ": missing text argument " + std::string(key);
}

// A success outcome is already JSON text and is passed on unchanged.
void finish(PageReply& pending, const Outcome& outcome) {
  if (outcome)
    finish_ok(pending, *outcome);
  else
    finish_error(pending, outcome.error());
}

}  // namespace plugins

std::vector<std::string_view> plugin_command_names() {
  std::vector<std::string_view> names;
  // The views refer to the table's string literals, so they outlive the vector.
  for (const plugins::PluginCommand& command : plugins::plugin_commands()) {
    names.push_back(command.name);
  }
  return names;
}

// The first row with an equal name runs the command. An unknown name finishes the reply with an
// error, so `pending` is finished on both paths.
void handle_plugin_call(App& app, std::string_view command, const nlohmann::json& args,
                        PageReply pending) {
  for (const plugins::PluginCommand& row : plugins::plugin_commands()) {
    if (row.name == command) return row.run(app, args, pending);
  }
  finish_error(pending, std::string(command) + " is not available in this shell");
}

}  // namespace shell
