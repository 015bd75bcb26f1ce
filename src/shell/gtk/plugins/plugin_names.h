// The names of the shell's plugin commands, free of toolkit types so that a test can
// hold them against the access grant.
#pragma once

#include <string_view>
#include <vector>

namespace shell {

// Every plugin command the shell serves, in its table's order.
std::vector<std::string_view> plugin_command_names();

}  // namespace shell
