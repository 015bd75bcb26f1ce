#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// `depth` arrays inside each other around `inner`: nested_arrays(2, "1") is [[1]].
inline std::string nested_arrays(std::size_t depth, std::string_view inner = "") {
  std::string text(depth, '[');
  text += inner;
  text.append(depth, ']');
  return text;
}

// `depth` objects inside each other: nested_objects(2) is {"k":{"k":null}}.
inline std::string nested_objects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += R"({"k":)";
  text += "null";
  text.append(depth, '}');
  return text;
}

}  // namespace testing_support
