#include "tools/http/request_guard.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace http_twin {
namespace {

std::string lower_ascii(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Host names compare without regard to case; the port must be the one we listen on.
bool is_own_authority(std::string_view authority, int port) {
  // Nothing is trimmed and the port is required: "LOCALHOST:8080" matches port 8080, but
  // "localhost" alone never matches.
  const std::string lowered = lower_ascii(authority);
  const std::string suffix = ":" + std::to_string(port);
  return lowered == "127.0.0.1" + suffix || lowered == "localhost" + suffix;
}

bool announces_body(const httplib::Request& request) {
  if (request.method == "POST" || request.method == "PUT" || request.method == "PATCH") return true;
  if (request.has_header("Transfer-Encoding")) return true;
  const std::string length = request.get_header_value("Content-Length");
  // POST, PUT and PATCH count even when they carry no body. "Content-Length: 000" counts as no
  // body, while "10" counts as one.
  return !length.empty() && length.find_first_not_of('0') != std::string::npos;
}

bool is_json_media_type(std::string_view content_type) {
  const std::size_t semicolon = content_type.find(';');
  // Parameters after ';' are ignored: "Application/JSON; charset=utf-8" passes.
  return lower_ascii(trimmed(content_type.substr(0, semicolon))) == "application/json";
}

}  // namespace

std::optional<Refusal> refuse_request(const httplib::Request& request, int port) {
  if (request.get_header_value_count("Host") != 1 ||
      !is_own_authority(request.get_header_value("Host"), port)) {
    return Refusal{403, "request Host is not this server"};
  }
  if (request.get_header_value_count("Origin") > 1) {
    return Refusal{403, "requests from another origin are refused"};
  }
  if (request.has_header("Origin")) {
    const std::string origin = lower_ascii(request.get_header_value("Origin"));
    if (!origin.starts_with("http://") ||
        !is_own_authority(std::string_view(origin).substr(7), port)) {
      return Refusal{403, "requests from another origin are refused"};
    }
  }
  if (lower_ascii(request.get_header_value("Sec-Fetch-Site")) == "cross-site") {
    return Refusal{403, "requests from another origin are refused"};
  }
  if (announces_body(request) && (request.get_header_value_count("Content-Type") != 1 ||
                                  !is_json_media_type(request.get_header_value("Content-Type")))) {
    return Refusal{415, "a request body must be sent as application/json"};
  }
  return std::nullopt;
}

}  // namespace http_twin
