// The content-security policy sent with every page file.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// Joins `directives` with "; " (no trailing separator), adding each of `script_hashes`
// (e.g. "sha256-...") quoted at the end of the script-src directive. A policy without
// a script-src directive is returned without the hashes.
std::string build_csp(std::span<const std::string_view> directives,
                      std::span<const std::string> script_hashes);

}  // namespace shell
