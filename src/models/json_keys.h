// How the store reads keys of the JSON objects the page sends. A value that is not an
// object has no keys at all.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace models {

using Json = nlohmann::json;

// The key exists in the object, whatever its value (null included).
bool is_present(const Json& object, std::string_view key);

// The member's value, or nullptr when absent.
const Json* find_key(const Json& object, std::string_view key);

// A JSON integer: written without fraction or exponent and within the signed 64-bit range.
bool is_json_integer(const Json& value);

std::optional<std::string> json_string(const Json& object, std::string_view key);
std::optional<std::int64_t> json_integer(const Json& object, std::string_view key);
std::optional<bool> json_boolean(const Json& object, std::string_view key);

}  // namespace models
