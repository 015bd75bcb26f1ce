// The script that the shell injects into the page before any of the page's own scripts.
#pragma once

#include <string_view>

namespace shell {

// The name of the script message handler that carries the page's calls.
inline constexpr std::string_view MESSAGE_HANDLER_NAME = "quillmore";

// Defines the frozen `window.__QUILLMORE_INTERNALS__` (invoke, transformCallback,
// unregisterCallback, runCallback) over the message handler above.
std::string_view internals_script();

}  // namespace shell
