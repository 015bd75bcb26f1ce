// How deeply JSON input may nest. Parsing, copying and writing JSON values recurse once per
// level, so input from outside is measured before it is parsed and refused past the limit.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace text {

// Far beyond anything the planner's data nests (a task's checklist sits three levels down),
// far below what a thread's stack survives.
inline constexpr std::size_t MAX_JSON_DEPTH = 512;

// The rejection of input that nests deeper than MAX_JSON_DEPTH.
std::string json_too_deep_message();

// True when no array or object in `json_text` opens more than `limit` levels deep. Brackets
// inside strings do not count. The text is not otherwise checked: malformed JSON within
// the limit yields true and is left to the parser.
bool json_text_within_depth(std::string_view json_text, std::size_t limit = MAX_JSON_DEPTH);

// The same measure for a parsed value, without recursion: a scalar is depth 0, [] is 1.
bool json_value_within_depth(const nlohmann::json& value, std::size_t limit = MAX_JSON_DEPTH);

}  // namespace text
