// Reading the operating system's identification file (os-release).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace system_info {

// The value of `key` in os-release `text` (lines KEY=VALUE, values optionally in single
// or double quotes, backslash escapes inside double quotes). Yields nothing when the key
// is absent. Comments and malformed lines are skipped.
std::optional<std::string> os_release_value(std::string_view text, std::string_view key);

}  // namespace system_info
