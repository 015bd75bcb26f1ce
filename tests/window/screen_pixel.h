// Reads what the X server shows of a window, for tests of what the user sees in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace window_test {

// The colour (0xRRGGBB) at the middle of window `window` (an X window id in decimal) on X
// display `display`, or nothing while the window cannot be read (not yet or no longer mapped).
std::optional<std::uint32_t> centre_pixel(const std::string& display, const std::string& window);

}  // namespace window_test
