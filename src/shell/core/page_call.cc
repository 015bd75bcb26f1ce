/*
 * Parses one page message into a command name and its arguments, rejecting too-deep nesting before
 * the parser sees the text.
 */
#include "shell/core/page_call.h"

#include "text/json_depth.h"
#include "text/json_parse.h"

namespace shell {

std::expected<PageCall, std::string> parse_page_call(std::string_view message) {
  if (!text::json_text_within_depth(message)) return std::unexpected(text::json_too_deep_message());
  auto parsed_call = text::parse_json(message);
  if (!parsed_call) return std::unexpected(parsed_call.error());
  nlohmann::json& call = *parsed_call;
  if (!call.is_object()) return std::unexpected("a call needs a command name");
  auto cmd = call.find("cmd");
  if (cmd == call.end() || !cmd->is_string()) return std::unexpected("a call needs a command name");
  PageCall parsed{cmd->get<std::string>(), nlohmann::json::object()};
  // A present args member is taken whatever its JSON type, null included; only a missing one stays
  // an empty object.
  if (auto args = call.find("args"); args != call.end()) parsed.args = std::move(*args);
  return parsed;
}

}  // namespace shell
