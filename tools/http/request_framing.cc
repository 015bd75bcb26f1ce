/*
 * Judges from the headers alone how a request's body is framed, returning the first refusal that
 * applies or nothing. refuse_framing checks in a fixed order: Transfer-Encoding together with
 * Content-Length, then a Transfer-Encoding that must be one "chunked", then a Content-Length that
 * must be one agreed number within the limit, then a missing length on a method that needs a body.
 * stated_length and trimmed_lower serve it, and body_too_large_message gives the wording of the
 * 413.
 */
#include "tools/http/request_framing.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace http_twin {
namespace {

// Lowercases, then trims spaces and tabs at both ends; a value of only blanks becomes empty.
std::string trimmed_lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The one length all Content-Length headers state, or nothing when they state none, more
// than one, or anything but digits.
std::optional<unsigned long long> stated_length(const httplib::Request& request) {
  std::optional<unsigned long long> length;
  const auto [begin, end] = request.headers.equal_range("Content-Length");
  for (auto it = begin; it != end; ++it) {
    const std::string value = trimmed_lower(it->second);
    // At most 18 digits keeps the value below 10^18, well inside unsigned long long, so stoull
    // cannot overflow.
    if (value.empty() || value.size() > 18 ||
        !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    const unsigned long long parsed = std::stoull(value);
    // Repeats must agree after trimming: "12" and " 12" give 12, while "12" and "13" give nothing.
    if (length && *length != parsed) return std::nullopt;
    length = parsed;
  }
  return length;
}

}  // namespace

std::string body_too_large_message(std::size_t max_body) {
  // Whole MiB, rounded down: 16 * 1024 * 1024 gives "16 MiB", and a limit under 1 MiB gives "0
  // MiB".
  return "request body is larger than " + std::to_string(max_body / (1024 * 1024)) + " MiB";
}

std::optional<Refusal> refuse_framing(const httplib::Request& request, std::size_t max_body) {
  const bool has_encoding = request.has_header("Transfer-Encoding");
  const bool has_length = request.has_header("Content-Length");
  const bool needs_body =
      request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
  // The library reads no body of any other method, so one sent would be taken for the
  // connection's next request.
  const bool takes_body = needs_body || request.method == "DELETE";
  const Refusal no_body{400, "a " + request.method + " request has no body"};
  if (has_encoding && has_length) {
    return Refusal{400, "a request may not have both Transfer-Encoding and Content-Length"};
  }
  if (has_encoding) {
    if (request.get_header_value_count("Transfer-Encoding") != 1 ||
        trimmed_lower(request.get_header_value("Transfer-Encoding")) != "chunked") {
      return Refusal{400, "a request body may be sent only as it is or chunked"};
    }
    if (!takes_body) return no_body;
    return std::nullopt;
  }
  if (has_length) {
    const auto length = stated_length(request);
    if (!length) return Refusal{400, "a request's Content-Length must be one number"};
    // A zero length passes on any method, so a GET with "Content-Length: 0" is accepted.
    if (*length > 0 && !takes_body) return no_body;
    if (*length > max_body) return Refusal{413, body_too_large_message(max_body)};
    return std::nullopt;
  }
  // A DELETE with neither header passes, since its body is optional.
  if (needs_body) return Refusal{411, "a request body needs a Content-Length"};
  return std::nullopt;
}

}  // namespace http_twin
