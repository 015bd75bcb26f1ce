// The window icon compiled into the program.
#pragma once

#include <string_view>

namespace app {

inline constexpr int APP_ICON_SIZE = 32;
// APP_ICON_SIZE * APP_ICON_SIZE RGBA pixels, row by row (4096 bytes).
extern const std::string_view APP_ICON_RGBA;

}  // namespace app
