#include "tools/http/api_request.h"

#include <array>
#include <optional>
#include <utility>

#include "models/json_writer.h"
#include "text/json_depth.h"
#include "text/json_parse.h"
#include "text/utf8.h"
#include "tools/http/api_path.h"

namespace http_twin {
namespace {

using Json = nlohmann::json;

// Where the request body goes in the command's argument object.
enum class BodyRole {
  none,       // no body is read
  arguments,  // the body is the argument object itself
  data,       // the body is the member "data"
  tags,       // the body is the member "tags"
};

struct ApiRoute {
  std::string_view method;
  // Literal segments and ":name" segments; each ":name" becomes the argument `name`.
  std::string_view pattern;
  std::string_view command;
  BodyRole body;
  // For deletes: the path argument whose value the answer carries as its id.
  std::string_view deleted_id = {};
};

constexpr std::array ROUTES = {
    ApiRoute{"GET", "/data", "load_all", BodyRole::none},
    ApiRoute{"POST", "/areas", "create_area", BodyRole::arguments},
    ApiRoute{"PATCH", "/areas/:id", "update_area", BodyRole::data},
    ApiRoute{"DELETE", "/areas/:id", "delete_area", BodyRole::none, "id"},
    ApiRoute{"POST", "/projects", "create_project", BodyRole::arguments},
    ApiRoute{"PATCH", "/projects/:id", "update_project", BodyRole::data},
    ApiRoute{"DELETE", "/projects/:id", "delete_project", BodyRole::none, "id"},
    ApiRoute{"POST", "/headings", "create_heading", BodyRole::arguments},
    ApiRoute{"PATCH", "/headings/:id", "update_heading", BodyRole::data},
    ApiRoute{"DELETE", "/headings/:id", "delete_heading", BodyRole::none, "id"},
    ApiRoute{"POST", "/tasks", "create_task", BodyRole::data},
    ApiRoute{"PATCH", "/tasks/:id", "update_task", BodyRole::data},
    ApiRoute{"DELETE", "/tasks/:id", "delete_task", BodyRole::none, "id"},
    ApiRoute{"POST", "/tasks/:taskId/checklist", "create_checklist_item", BodyRole::data},
    ApiRoute{"PATCH", "/tasks/:taskId/checklist/:itemId", "update_checklist_item", BodyRole::data},
    ApiRoute{"DELETE", "/tasks/:taskId/checklist/:itemId", "delete_checklist_item", BodyRole::none,
             "itemId"},
    ApiRoute{"PUT", "/tags", "replace_tags", BodyRole::tags},
    ApiRoute{"POST", "/tags", "create_tag", BodyRole::arguments},
    ApiRoute{"PATCH", "/tags/:id", "update_tag", BodyRole::data},
    ApiRoute{"DELETE", "/tags/:id", "delete_tag", BodyRole::none, "id"},
    ApiRoute{"POST", "/timeblocks", "create_timeblock", BodyRole::arguments},
    ApiRoute{"PATCH", "/timeblocks/:id", "update_timeblock", BodyRole::data},
    ApiRoute{"DELETE", "/timeblocks/:id", "delete_timeblock", BodyRole::none, "id"},
    ApiRoute{"POST", "/import", "import_records", BodyRole::arguments},
};

std::vector<std::string_view> split_segments(std::string_view path) {
  std::vector<std::string_view> segments;
  if (path.empty() || path.front() != '/') return segments;
  path.remove_prefix(1);
  while (true) {
    const std::size_t slash = path.find('/');
    segments.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return segments;
}

// Each parameter of a matched route: its name and its segment as sent.
using RawParameters = std::vector<std::pair<std::string_view, std::string_view>>;

// The parameters of `route` when `segments` match it; an empty segment matches no parameter.
std::optional<RawParameters> match(const ApiRoute& route,
                                   const std::vector<std::string_view>& segments) {
  const std::vector<std::string_view> pattern = split_segments(route.pattern);
  if (pattern.size() != segments.size()) return std::nullopt;
  RawParameters parameters;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i].starts_with(':')) {
      if (segments[i].empty()) return std::nullopt;
      parameters.emplace_back(pattern[i].substr(1), segments[i]);
    } else if (pattern[i] != segments[i]) {
      return std::nullopt;
    }
  }
  return parameters;
}

std::unexpected<ApiAnswer> refused(int status, std::string_view text) {
  return std::unexpected(ApiAnswer{status, error_body(text)});
}

// Why `text` cannot travel as an id or in an error text, or nothing when it can.
std::optional<std::string_view> text_problem(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return "request path contains a NUL byte";
  if (!text::is_valid_utf8(text)) return "request path is not UTF-8 text";
  return std::nullopt;
}

}  // namespace

std::string error_body(std::string_view text) {
  std::string body = "{\"error\":";
  models::write_string(body, text);
  body.push_back('}');
  return body;
}

std::expected<ApiCall, ApiAnswer> resolve_api_request(std::string_view method,
                                                      std::string_view path,
                                                      std::string_view body_text) {
  // The path comes back in error texts and its ids in answers, so it must be text a JSON
  // reply can carry, as sent and once decoded.
  if (auto problem = text_problem(path)) return refused(400, *problem);
  // Routed as sent: an id's own "/" arrives as "%2F" and must not split its segment.
  const std::vector<std::string_view> segments = split_segments(path);
  const ApiRoute* route = nullptr;
  std::optional<RawParameters> parameters;
  for (const ApiRoute& candidate : ROUTES) {
    if (candidate.method != method) continue;
    parameters = match(candidate, segments);
    if (parameters) {
      route = &candidate;
      break;
    }
  }
  if (!route) return refused(404, "no route " + std::string(method) + " /api" + std::string(path));

  ApiCall call{route->command, Json::object(), route->deleted_id};
  for (const auto& [name, segment] : *parameters) {
    std::optional<std::string> value = percent_decoded(segment);
    if (!value) return refused(400, "request path has a \"%\" that encodes no byte");
    if (auto problem = text_problem(*value)) return refused(400, *problem);
    call.arguments[std::string(name)] = std::move(*value);
  }
  if (route->body == BodyRole::none) return call;

  if (!text::json_text_within_depth(body_text)) return refused(400, text::json_too_deep_message());
  auto parsed = text::parse_json(body_text);
  if (!parsed) return refused(400, "request body is " + parsed.error());
  switch (route->body) {
    case BodyRole::arguments:
      call.arguments = std::move(*parsed);
      break;
    case BodyRole::data:
      call.arguments["data"] = std::move(*parsed);
      break;
    case BodyRole::tags:
      call.arguments["tags"] = std::move(*parsed);
      break;
    case BodyRole::none:
      break;
  }
  return call;
}

ApiAnswer answer_api_request(std::string_view method, std::string_view path,
                             std::string_view body_text, db::DbState* state) {
  std::expected<ApiCall, ApiAnswer> call = resolve_api_request(method, path, body_text);
  if (!call) return std::move(call.error());
  const std::optional<dispatch::Reply> reply =
      dispatch::dispatch_command(call->command, call->arguments, state);
  if (!reply) return ApiAnswer{500, error_body(dispatch::command_not_found(call->command))};
  if (!reply->ok) return ApiAnswer{400, error_body(reply->body)};

  ApiAnswer answer{200, "{\"data\":"};
  if (call->deleted_id.empty()) {
    answer.body.reserve(answer.body.size() + reply->body.size() + 1);
    answer.body += reply->body;
  } else {
    answer.body += "{\"id\":";
    models::write_string(
        answer.body, call->arguments[std::string(call->deleted_id)].get_ref<const std::string&>());
    answer.body.push_back('}');
  }
  answer.body.push_back('}');
  return answer;
}

std::vector<std::string_view> routed_commands() {
  std::vector<std::string_view> commands;
  for (const ApiRoute& route : ROUTES) commands.push_back(route.command);
  return commands;
}

}  // namespace http_twin
