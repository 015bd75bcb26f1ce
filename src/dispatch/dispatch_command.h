// The one entry through which the page's commands reach the native core. Free of any
// window toolkit, so the desktop shell, the command-line driver and the HTTP twin share it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "db/db_state.h"

namespace lib {

// The shared state registered at start; `db` is null until the setup hook has run.
struct StateRegistry {
  db::DbState* db = nullptr;
};

// What a command answers: on success `body` is the reply's JSON text; on rejection
// `body` is the plain error text (not JSON-quoted).
struct Reply {
  bool ok = false;
  std::string body;
};

// Runs the command `name` with the argument body `args`. Yields nothing when the name is
// none of the program's 26 commands; the host then answers "Command NAME not found".
// Arguments nested deeper than text::MAX_JSON_DEPTH are rejected before the command runs.
std::optional<Reply> dispatch_command(std::string_view name, const nlohmann::json& args,
                                      StateRegistry& state);

// "Command " + name + " not found".
std::string command_not_found(std::string_view name);

}  // namespace lib
