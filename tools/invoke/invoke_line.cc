/*
 * Turns one protocol line into the pieces of its answer line. It checks nesting depth before
 * parsing, parses without exceptions, and requires an object with a string "cmd". It then passes
 * "args", or a shared empty object, to the dispatcher. answer_line joins the pieces for callers
 * that want one string.
 */
#include "tools/invoke/invoke_line.h"

#include <nlohmann/json.hpp>

#include "models/json_writer.h"
#include "text/json_depth.h"

namespace invoke {
namespace {

// Head and tail stay empty, so the whole {"err":...} object is the body, with the text escaped by
// write_string.
AnswerPieces error_line(std::string_view text) {
  std::string out = "{\"err\":";
  models::write_string(out, text);
  out.push_back('}');
  return {{}, std::move(out), {}};
}

}  // namespace

AnswerPieces answer_pieces(std::string_view line, db::DbState* state) {
  if (!text::json_text_within_depth(line)) return error_line(text::json_too_deep_message());
  const nlohmann::json request = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (request.is_discarded() || !request.is_object()) {
    return error_line("input line is not a JSON object");
  }
  const auto cmd = request.find("cmd");
  if (cmd == request.end() || !cmd->is_string()) {
    return error_line("input line has no string member \"cmd\"");
  }
  const auto& name = cmd->get_ref<const std::string&>();
  // Static, so `body` can refer to it after this call ends.
  static const nlohmann::json no_arguments = nlohmann::json::object();
  const auto args = request.find("args");
  // An "args" member of any type, null or an array included, is passed on unchanged.
  const nlohmann::json& body = args == request.end() ? no_arguments : *args;

  std::optional<dispatch::Reply> reply = dispatch::dispatch_command(name, body, state);
  if (!reply) return error_line(dispatch::command_not_found(name));
  if (!reply->ok) return error_line(reply->body);
  // The head and tail are literals, so their views stay valid after the call.
  return {"{\"ok\":", std::move(reply->body), "}"};
}

std::string answer_line(std::string_view line, db::DbState* state) {
  AnswerPieces pieces = answer_pieces(line, state);
  std::string out;
  out.reserve(pieces.head.size() + pieces.body.size() + pieces.tail.size());
  out += pieces.head;
  out += pieces.body;
  out += pieces.tail;
  return out;
}

}  // namespace invoke
