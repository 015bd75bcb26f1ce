// One call of the page as it arrives over the script-message channel: a JSON text
// {"cmd": NAME, "args": ARGS}.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace shell {

struct PageCall {
  std::string command;
  nlohmann::json args;  // an empty object when the call has none
};

// The call in `message`, or the rejection to answer: text::json_too_deep_message() for a
// message nested deeper than text::MAX_JSON_DEPTH (measured before parsing), text::parse_json's
// "not valid JSON: ..." for text that does not parse, "a call needs a command name" for any
// other value than an object with a string member "cmd".
std::expected<PageCall, std::string> parse_page_call(std::string_view message);

}  // namespace shell
