#include "models/json_keys.h"

#include <limits>

namespace models {

const Json* find_key(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool is_present(const Json& object, std::string_view key) {
  return find_key(object, key) != nullptr;
}

bool is_json_integer(const Json& value) {
  // The parser keeps numbers with a fraction or exponent as floating point and
  // non-negative whole numbers as unsigned, so only the unsigned range needs a check.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  }
  return value.is_number_integer();
}

std::optional<std::string> json_string(const Json& object, std::string_view key) {
  const Json* value = find_key(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::int64_t> json_integer(const Json& object, std::string_view key) {
  const Json* value = find_key(object, key);
  if (!value || !is_json_integer(*value)) return std::nullopt;
  return value->get<std::int64_t>();
}

std::optional<bool> json_boolean(const Json& object, std::string_view key) {
  const Json* value = find_key(object, key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

}  // namespace models
