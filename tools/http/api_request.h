// The HTTP twin's JSON interface under "/api": each route is one command of the
// dispatcher, its arguments built from the path and the request body.
#pragma once

#include <string>
#include <string_view>

#include "dispatch/dispatch_command.h"

namespace http_twin {

// {"error": text}, the body of every refusal of the twin.
std::string error_body(std::string_view text);

struct ApiAnswer {
  int status = 200;
  std::string body;  // JSON text
};

// Answers `method` on `path` (the part after "/api", e.g. "/tasks/t1") with the request
// body `body_text`: 200 {"data": reply} on success ({"data": {"id": ID}} for deletes),
// 400 {"error": text} for a rejected command, a body that is not JSON ("request body is not
// valid JSON: " and where the parser stopped) or nests deeper
// than text::MAX_JSON_DEPTH, or a path with a NUL byte or invalid UTF-8; 404
// {"error": text} for a route that does not exist.
ApiAnswer answer_api_request(std::string_view method, std::string_view path,
                             std::string_view body_text, db::DbState* state);

}  // namespace http_twin
