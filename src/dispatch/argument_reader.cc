/*
 * Reads typed arguments out of a command's JSON body, with each taker following the same steps. It
 * looks the key up and refuses a bytes body. It then refuses an absent key or a wrong JSON type
 * with a message built by argument_error. Optional takers treat an absent key and an explicit null
 * alike, while required ones report absence as a missing key. Integers are accepted only from the
 * parser's signed and unsigned whole-number types and must fit in int64.
 */
#include "dispatch/argument_reader.h"

#include <limits>

namespace dispatch {
namespace {

using Json = nlohmann::json;

// How a JSON value looks to someone who expected something else.
std::string describe(const Json& value) {
  // The text names the JSON type and, for scalars, echoes the value: true gives boolean `true`,
  // and 1.5 gives floating point `1.5`.
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case Json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case Json::value_t::string:
      // Strings are shown quoted as JSON; the replace handler keeps dump from throwing on invalid
      // UTF-8.
      return "string " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    case Json::value_t::array:
      return "a sequence";
    case Json::value_t::object:
      return "a map";
    case Json::value_t::binary:
      return "bytes";
    case Json::value_t::discarded:
      break;
  }
  return "an unreadable value";
}

// For example, a number sent where a string is expected gives: invalid args `title` for command
// `create_area`: invalid type: integer `5`, expected a string.
std::string type_error(const ArgumentSource& source, std::string_view key, const Json& found,
                       std::string_view expected) {
  return argument_error(key, source.command,
                        "invalid type: " + describe(found) + ", expected " + std::string(expected));
}

// For example: invalid args `title` for command `create_area`: command create_area missing
// required key title.
std::string missing_key(const ArgumentSource& source, std::string_view key) {
  return argument_error(
      key, source.command,
      "command " + std::string(source.command) + " missing required key " + std::string(key));
}

std::string bytes_payload(const ArgumentSource& source, std::string_view key) {
  return argument_error(key, source.command,
                        "command " + std::string(source.command) + " expected a value for key " +
                            std::string(key) + " but the IPC call used a bytes payload");
}

// The member `key`; nullptr when absent (or when the body is no object). Sets `error`
// for a bytes body, which fails every argument, optional ones included.
const Json* find_member(const ArgumentSource& source, std::string_view key, std::string& error) {
  // A bytes body is checked before anything else, so it fails even optional keys that would
  // otherwise read as absent.
  if (source.body.is_binary()) {
    error = bytes_payload(source, key);
    return nullptr;
  }
  // A non-object body, such as null or an array, has no members, so every key reads as absent.
  if (!source.body.is_object()) return nullptr;
  auto it = source.body.find(key);
  return it == source.body.end() ? nullptr : &*it;
}

// The parser keeps numbers with a fraction or an exponent as floating point and
// non-negative whole numbers as unsigned, so the type alone tells a whole number.
Taken<std::int64_t> integer_value(const ArgumentSource& source, std::string_view key,
                                  const Json& value) {
  // Whole numbers of zero or more arrive as unsigned: 9223372036854775807 passes, while
  // 9223372036854775808 fails with invalid value: integer `9223372036854775808`, expected i64.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::unexpected(argument_error(
          key, source.command, "invalid value: integer `" + value.dump() + "`, expected i64"));
    }
    return static_cast<std::int64_t>(number);
  }
  // Negative whole numbers are stored signed and always fit.
  if (value.is_number_integer()) return value.get<std::int64_t>();
  // Floats, booleans, strings and the rest fail here; for example, 3.0 gives invalid type:
  // floating point `3.0`, expected i64.
  return std::unexpected(type_error(source, key, value, "i64"));
}

}  // namespace

// The key and command appear verbatim inside backticks, and the reason is appended unchanged.
std::string argument_error(std::string_view key, std::string_view command,
                           std::string_view reason) {
  std::string text = "invalid args `";
  text.append(key).append("` for command `").append(command).append("`: ").append(reason);
  return text;
}

Taken<std::string> take_required_text(const ArgumentSource& source, std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  // An error set by find_member is checked before absence, because a bytes body also yields
  // nullptr.
  if (!error.empty()) return std::unexpected(error);
  if (!value) return std::unexpected(missing_key(source, key));
  if (!value->is_string()) return std::unexpected(type_error(source, key, *value, "a string"));
  // The string is copied out of the body into the result.
  return value->get_ref<const std::string&>();
}

Taken<std::optional<std::string>> take_optional_text(const ArgumentSource& source,
                                                     std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  if (!error.empty()) return std::unexpected(error);
  // Null counts as absent only for the optional takers; take_required_text reports null as a type
  // error.
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) return std::unexpected(type_error(source, key, *value, "a string"));
  return value->get_ref<const std::string&>();
}

Taken<std::int64_t> take_required_integer(const ArgumentSource& source, std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  if (!error.empty()) return std::unexpected(error);
  if (!value) return std::unexpected(missing_key(source, key));
  return integer_value(source, key, *value);
}

Taken<std::optional<std::int64_t>> take_optional_integer(const ArgumentSource& source,
                                                         std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  if (!error.empty()) return std::unexpected(error);
  if (!value || value->is_null()) return std::nullopt;
  return integer_value(source, key, *value);
}

// Only JSON true or false pass; 0, 1 or the string "true" are type errors.
Taken<std::optional<bool>> take_optional_boolean(const ArgumentSource& source,
                                                 std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  if (!error.empty()) return std::unexpected(error);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_boolean()) return std::unexpected(type_error(source, key, *value, "a boolean"));
  return value->get<bool>();
}

Taken<const Json*> take_any_json(const ArgumentSource& source, std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  if (!error.empty()) return std::unexpected(error);
  if (!value) return std::unexpected(missing_key(source, key));
  // The pointer refers into source.body and is valid only as long as that body is.
  return value;
}

Taken<std::vector<Json>> take_json_array(const ArgumentSource& source, std::string_view key) {
  std::string error;
  const Json* value = find_member(source, key, error);
  if (!error.empty()) return std::unexpected(error);
  if (!value) return std::unexpected(missing_key(source, key));
  if (!value->is_array()) return std::unexpected(type_error(source, key, *value, "a sequence"));
  // The elements are copied into a new vector, and an empty array passes.
  return value->get_ref<const Json::array_t&>();
}

}  // namespace dispatch
