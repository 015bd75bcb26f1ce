// The HTTP twin's JSON interface under "/api": each route is one command of the
// dispatcher, its arguments built from the path and the request body.
#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/dispatch_command.h"

namespace http_twin {

// {"error": text}, the body of every refusal of the twin.
std::string error_body(std::string_view text);

struct ApiAnswer {
  int status = 200;
  std::string body;  // JSON text
};

// What a request runs: a command and its argument object.
struct ApiCall {
  std::string_view command;
  nlohmann::json arguments;
  // For deletes: the argument whose value the answer carries as its id; empty otherwise.
  std::string_view deleted_id;
};

// The call that `method` on `path` (the part after "/api" as it was sent, e.g.
// "/tasks/a%2Fb") with the request body `body_text` runs. Each path parameter becomes the
// argument of its name, percent-decoded once; the body becomes the argument object itself,
// its member "data" or its member "tags", as the route says. Otherwise the refusal: 400 for
// a body that is not JSON ("request body is not valid JSON: " and where the parser
// stopped) or nests deeper than text::MAX_JSON_DEPTH, or a path or decoded id with a NUL
// byte, invalid UTF-8 or a "%" that encodes no byte; 404 for a route that does not exist.
std::expected<ApiCall, ApiAnswer> resolve_api_request(std::string_view method,
                                                      std::string_view path,
                                                      std::string_view body_text);

// Answers `method` on `path` with the request body `body_text` by running the call
// resolve_api_request finds: 200 {"data": reply} on success ({"data": {"id": ID}} for
// deletes), 400 {"error": text} for a rejected command; its refusals as they are.
ApiAnswer answer_api_request(std::string_view method, std::string_view path,
                             std::string_view body_text, db::DbState* state);

// The command of every route, in the order of the routes.
std::vector<std::string_view> routed_commands();

}  // namespace http_twin
