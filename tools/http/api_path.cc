/*
 * Reads a request target's path below "/api" as it was sent and decodes percent escapes once.
 * raw_api_path checks the prefix without decoding, and percent_decoded decodes one segment.
 */
#include "tools/http/api_path.h"

namespace http_twin {
namespace {

// The value of the hex digit `c`, or -1.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string_view> raw_api_path(std::string_view target) {
  constexpr std::string_view PREFIX = "/api";
  const std::string_view path = target.substr(0, target.find('?'));
  if (!path.starts_with(PREFIX)) return std::nullopt;
  const std::string_view below = path.substr(PREFIX.size());
  // A segment boundary must follow the prefix: "/apix" is refused, "/api" gives "" and "/api/x"
  // gives "/x".
  if (!below.empty() && below.front() != '/') return std::nullopt;
  return below;
}

std::optional<std::string> percent_decoded(std::string_view segment) {
  std::string decoded;
  decoded.reserve(segment.size());
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] != '%') {
      decoded.push_back(segment[i]);
      continue;
    }
    // In "ab%4" with i at 2, only 2 characters remain.
    if (segment.size() - i < 3) return std::nullopt;
    const int high = hex_value(segment[i + 1]);
    const int low = hex_value(segment[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return decoded;
}

}  // namespace http_twin
