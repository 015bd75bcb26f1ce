#include "text/json_parse.h"

namespace text {

std::expected<nlohmann::json, std::string> parse_json(std::string_view json_text) {
  try {
    return nlohmann::json::parse(json_text);
  } catch (const nlohmann::json::exception& error) {  // a parse error, or a number out of range
    // The library's own text starts with its exception's name in brackets.
    std::string_view reason = error.what();
    if (const auto end = reason.find("] "); reason.starts_with('[') && end != reason.npos) {
      reason.remove_prefix(end + 2);
    }
    return std::unexpected("not valid JSON: " + std::string(reason));
  }
}

std::string escape_nul(std::string_view message) {
  std::string escaped;
  escaped.reserve(message.size());
  for (const char c : message) {
    if (c == '\0')
      escaped += "\\u0000";
    else
      escaped += c;
  }
  return escaped;
}

}  // namespace text
