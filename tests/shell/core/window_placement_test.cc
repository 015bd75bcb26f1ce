/*
 * Tests fit_to_work_areas, which moves and, if needed, shrinks a saved window so it lies wholly
 * inside one monitor's work area. `at` builds a positioned state and `describe` prints it as
 * "WxH@x,y", with "-" for a missing coordinate, so each case compares against one string.
 */
#include "shell/core/window_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace shell {
namespace {

// The primary monitor with a 40-pixel panel at its foot, and a second one to its right.
constexpr std::array<WorkArea, 2> MONITORS{{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}}};

// Designated initializers set only size and position; maximized and fullscreen keep their
// defaults.
WindowState at(int x, int y, int width, int height) {
  return WindowState{.width = width, .height = height, .x = x, .y = y};
}

// Printing the state lets a failing case show the whole placement at once.
std::string describe(const WindowState& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + "@" +
         (s.x ? std::to_string(*s.x) : "-") + "," + (s.y ? std::to_string(*s.y) : "-");
}

TEST(WindowPlacement, PutsTheSavedWindowWhollyOnTheMonitorItOverlapsMost) {
  struct Case {
    const char* what;
    WindowState saved;
    std::string placed;
  };
  // In these expectations the chosen area is the one with the larger overlap, and a window
  // overlapping none goes to the first; it is then pushed in from the far edges: x 5000 with width
  // 1280 ends at 1920 − 1280 = 640, y 900 with height 800 at 1040 − 800 = 240, and 1800 overlaps
  // the second monitor by 880 pixels against 120, so it moves to 1920.
  const Case cases[] = {
      {"inside the primary monitor", at(100, 100, 1280, 800), "1280x800@100,100"},
      {"inside the second monitor", at(2000, 50, 1000, 700), "1000x700@2000,50"},
      {"right of every monitor", at(5000, 200, 1280, 800), "1280x800@640,200"},
      {"above and left of every monitor", at(-3000, -3000, 1280, 800), "1280x800@0,0"},
      {"larger than the monitor", at(0, 0, 4000, 3000), "1920x1040@0,0"},
      {"hanging over the panel", at(100, 900, 1280, 800), "1280x800@100,240"},
      {"mostly on the second monitor", at(1800, 100, 1000, 700), "1000x700@1920,100"},
      {"a monitor that was unplugged", at(3400, 1200, 900, 600), "900x600@1020,440"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(fit_to_work_areas(c.saved, MONITORS)), c.placed) << c.what;
  }
}

TEST(WindowPlacement, AStateWithoutAPositionOnlyHasItsSizeFittedToTheFirstArea) {
  // Only the size is clamped, to the first area's 1920x1040; the maximized flag passes through.
  WindowState saved{.width = 3000, .height = 2000, .maximized = true};
  const WindowState placed = fit_to_work_areas(saved, MONITORS);
  EXPECT_EQ(describe(placed), "1920x1040@-,-");
  EXPECT_TRUE(placed.maximized);
}

TEST(WindowPlacement, WithoutUsableAreasTheStateStaysAsSaved) {
  const WindowState saved = at(5000, 5000, 4000, 3000);
  EXPECT_EQ(describe(fit_to_work_areas(saved, {})), describe(saved));
  // An area of zero size is as unusable as no area at all.
  const std::array<WorkArea, 1> empty{{{0, 0, 0, 0}}};
  EXPECT_EQ(describe(fit_to_work_areas(saved, empty)), describe(saved));
}

}  // namespace
}  // namespace shell
