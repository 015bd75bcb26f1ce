// Parsing JSON text that comes from outside the program.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace text {

// The value of `json_text`, or "not valid JSON: " followed by where and why the parser
// stopped (a lone surrogate, a number out of range, a raw control character...). Depth is
// not measured here; callers measure it first (json_depth.h).
std::expected<nlohmann::json, std::string> parse_json(std::string_view json_text);

// `message` with each NUL written as "\u0000", for channels that end a text at a NUL, so
// nothing of the message after one is lost.
std::string escape_nul(std::string_view message);

}  // namespace text
