#pragma once

#include <string_view>

namespace text {

// True when `bytes` is well-formed UTF-8: no overlong forms, surrogates or code points
// above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

}  // namespace text
