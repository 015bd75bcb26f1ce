#include "tools/http/api_request.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "models/json_writer.h"
#include "text/json_depth.h"
#include "text/json_parse.h"
#include "text/utf8.h"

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

// The path arguments of `route` when `path` matches it; an empty segment matches nothing.
std::optional<Json> match(const ApiRoute& route, const std::vector<std::string_view>& segments) {
  const std::vector<std::string_view> pattern = split_segments(route.pattern);
  if (pattern.size() != segments.size()) return std::nullopt;
  Json parameters = Json::object();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i].starts_with(':')) {
      if (segments[i].empty()) return std::nullopt;
      parameters[std::string(pattern[i].substr(1))] = std::string(segments[i]);
    } else if (pattern[i] != segments[i]) {
      return std::nullopt;
    }
  }
  return parameters;
}

ApiAnswer error_answer(int status, std::string_view text) {
  return ApiAnswer{status, error_body(text)};
}

// The desktop bridge sends a block's task id and date only when they are non-empty; the
// twin does the same so that both store a free block alike.
void drop_empty_block_links(Json& block) {
  for (const char* key : {"taskId", "date"}) {
    auto it = block.find(key);
    if (it != block.end() && it->is_string() && it->get_ref<const std::string&>().empty()) {
      block.erase(it);
    }
  }
}

}  // namespace

std::string error_body(std::string_view text) {
  std::string body = "{\"error\":";
  models::write_string(body, text);
  body.push_back('}');
  return body;
}

ApiAnswer answer_api_request(std::string_view method, std::string_view path,
                             std::string_view body_text, db::DbState* state) {
  // The path comes back in error texts and as ids, so it must be text a JSON reply can carry.
  if (path.find('\0') != std::string_view::npos) {
    return error_answer(400, "request path contains a NUL byte");
  }
  if (!text::is_valid_utf8(path)) return error_answer(400, "request path is not UTF-8 text");
  const std::vector<std::string_view> segments = split_segments(path);
  const ApiRoute* route = nullptr;
  std::optional<Json> arguments;
  for (const ApiRoute& candidate : ROUTES) {
    if (candidate.method != method) continue;
    arguments = match(candidate, segments);
    if (arguments) {
      route = &candidate;
      break;
    }
  }
  if (!route) {
    return error_answer(404, "no route " + std::string(method) + " /api" + std::string(path));
  }

  if (route->body != BodyRole::none) {
    if (!text::json_text_within_depth(body_text)) {
      return error_answer(400, text::json_too_deep_message());
    }
    auto parsed = text::parse_json(body_text);
    if (!parsed) return error_answer(400, "request body is " + parsed.error());
    Json body = std::move(*parsed);
    switch (route->body) {
      case BodyRole::arguments:
        if (route->command == "create_timeblock" && body.is_object()) drop_empty_block_links(body);
        *arguments = std::move(body);
        break;
      case BodyRole::data:
        (*arguments)["data"] = std::move(body);
        break;
      case BodyRole::tags:
        (*arguments)["tags"] = std::move(body);
        break;
      case BodyRole::none:
        break;
    }
  }

  const std::optional<dispatch::Reply> reply =
      dispatch::dispatch_command(route->command, *arguments, state);
  if (!reply) return error_answer(500, dispatch::command_not_found(route->command));
  if (!reply->ok) return error_answer(400, reply->body);

  ApiAnswer answer{200, "{\"data\":"};
  if (route->deleted_id.empty()) {
    answer.body.reserve(answer.body.size() + reply->body.size() + 1);
    answer.body += reply->body;
  } else {
    answer.body += "{\"id\":";
    models::write_string(
        answer.body, (*arguments)[std::string(route->deleted_id)].get_ref<const std::string&>());
    answer.body.push_back('}');
  }
  answer.body.push_back('}');
  return answer;
}

}  // namespace http_twin
