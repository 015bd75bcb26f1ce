// What the shell's plugin commands share: their table, their argument readers and how
// each finishes its reply exactly once.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "shell/gtk/app_internal.h"

namespace shell::plugins {

// A reply's JSON text, or the error the page gets.
using Outcome = std::expected<std::string, std::string>;

// One plugin command: the name the page calls and what runs it.
struct PluginCommand {
  std::string_view name;
  void (*run)(App& app, const nlohmann::json& args, PageReply pending);
};

// Every plugin command, one row each; `handle_plugin_call` looks names up here.
std::span<const PluginCommand> plugin_commands();

// The member `key` of `args` when `args` is an object and the member is text; else null.
const nlohmann::json* string_arg(const nlohmann::json& args, const char* key);

// "<command>: missing text argument <key>".
std::string missing_arg(std::string_view command, std::string_view key);

// Finishes `pending` with the outcome's JSON text or its error.
void finish(PageReply& pending, const Outcome& outcome);

// event.cc
void listen_call(App& app, const nlohmann::json& args, PageReply pending);
void unlisten_call(App& app, const nlohmann::json& args, PageReply pending);
// dialog.cc
void open_dialog_call(App& app, const nlohmann::json& args, PageReply pending);
void save_dialog_call(App& app, const nlohmann::json& args, PageReply pending);
// fs.cc
void read_call(App& app, const nlohmann::json& args, PageReply pending);
void write_call(App& app, const nlohmann::json& args, PageReply pending);
// opener.cc
void open_call(App& app, const nlohmann::json& args, PageReply pending);
// app_quit.cc
void quit_call(App& app, const nlohmann::json& args, PageReply pending);
// badge.cc
void badge_call(App& app, const nlohmann::json& args, PageReply pending);
void theme_call(App& app, const nlohmann::json& args, PageReply pending);

}  // namespace shell::plugins
