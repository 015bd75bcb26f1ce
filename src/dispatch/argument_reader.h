// Taking a command's arguments out of its JSON argument body, one kind per function.
// Each yields the native value or the full argument-error text:
// "invalid args `KEY` for command `CMD`: REASON".
#pragma once

#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dispatch {

// One command's argument body. Only a JSON object has members; a binary value stands
// for a body sent as raw bytes, which no argument can be read from.
struct ArgumentSource {
  std::string_view command;
  const nlohmann::json& body;
};

template <typename T>
using Taken = std::expected<T, std::string>;

// A JSON string; absent, null or any other value is an error.
Taken<std::string> take_required_text(const ArgumentSource& source, std::string_view key);
// Absent or null gives nothing; a string is copied; anything else is an error.
Taken<std::optional<std::string>> take_optional_text(const ArgumentSource& source,
                                                     std::string_view key);
// A number written as a whole number within the signed 64-bit range; a fraction, an
// exponent, a larger number or any other value is an error.
Taken<std::int64_t> take_required_integer(const ArgumentSource& source, std::string_view key);
Taken<std::optional<std::int64_t>> take_optional_integer(const ArgumentSource& source,
                                                         std::string_view key);
// Absent or null gives nothing; true or false; anything else is an error.
Taken<std::optional<bool>> take_optional_boolean(const ArgumentSource& source,
                                                 std::string_view key);
// Any JSON value, null included, by reference into the body; only absence is an error.
Taken<const nlohmann::json*> take_any_json(const ArgumentSource& source, std::string_view key);
// A JSON array whose elements stay JSON values.
Taken<std::vector<nlohmann::json>> take_json_array(const ArgumentSource& source,
                                                   std::string_view key);

// "invalid args `KEY` for command `COMMAND`: REASON".
std::string argument_error(std::string_view key, std::string_view command, std::string_view reason);

}  // namespace dispatch
