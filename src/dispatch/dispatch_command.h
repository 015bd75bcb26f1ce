// The one entry through which the page's commands reach the native core. Free of any
// window toolkit, so the desktop shell, the command-line driver and the HTTP twin share it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "db/db_state.h"
#include "dispatch/reply.h"

namespace dispatch {

// Runs the command `name` with the argument body `args`. Yields nothing when the name is
// none of the program's 26 commands; the host then answers "Command NAME not found".
// Arguments nested deeper than text::MAX_JSON_DEPTH are rejected before the command runs.
// `store` is null until the store is open; the data commands then refuse and the
// system-information commands still answer.
std::optional<Reply> dispatch_command(std::string_view name, const nlohmann::json& args,
                                      db::DbState* store);

// "Command " + name + " not found".
std::string command_not_found(std::string_view name);

}  // namespace dispatch
