#include "text/json_depth.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace text {

std::string json_too_deep_message() {
  return "JSON input nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
}

bool json_text_within_depth(std::string_view json_text, std::size_t limit) {
  std::size_t depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : json_text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        if (++depth > limit) return false;
        break;
      case ']':
      case '}':
        // A stray closer is the parser's to reject; it must not buy depth for later openers.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return true;
}

bool json_value_within_depth(const nlohmann::json& value, std::size_t limit) {
  // Each entry is a container and the depth at which it opens.
  std::vector<std::pair<const nlohmann::json*, std::size_t>> pending;
  if (value.is_structured()) pending.emplace_back(&value, 1);
  while (!pending.empty()) {
    const auto [container, depth] = pending.back();
    pending.pop_back();
    if (depth > limit) return false;
    for (const nlohmann::json& element : *container) {
      if (element.is_structured()) pending.emplace_back(&element, depth + 1);
    }
  }
  return true;
}

}  // namespace text
