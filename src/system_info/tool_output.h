// How the output of a system tool becomes text.
#pragma once

#include <string>
#include <string_view>

namespace system_info {

// `bytes` decoded as UTF-8, each invalid sequence (its longest valid-looking prefix, or a
// single stray byte) replaced by U+FFFD, then stripped of leading and trailing Unicode
// White_Space. Always valid UTF-8; empty input gives the empty text.
std::string decode_tool_output(std::string_view bytes);

}  // namespace system_info
