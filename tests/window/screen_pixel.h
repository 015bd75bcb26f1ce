// Reads what the X server shows of a window, for tests of what the user sees in it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

// The colour (0xRRGGBB) at the middle of window `window` (an X window id in decimal) on X
// display `display`, or nothing while the window cannot be read (not yet or no longer mapped).
std::optional<std::uint32_t> centre_pixel(const std::string& display, const std::string& window);

// The colours (0xRRGGBB, row after row) the screen of X display `display` shows in the rectangle
// of `width` by `height` pixels at (`x`, `y`), or nothing when it cannot be read (off screen).
std::optional<std::vector<std::uint32_t>> screen_area(const std::string& display, int x, int y,
                                                      int width, int height);

// How many windows on X display `display` are mapped as tooltips, or nothing when the display
// cannot be opened.
std::optional<int> shown_tooltips(const std::string& display);

}  // namespace window_test
