// Where a restored window goes: on a monitor the user can see, whatever the saved state.
#pragma once

#include <span>

#include "shell/core/window_state.h"

namespace shell {

// A monitor's work area (the part panels and docks leave free), in screen coordinates.
struct WorkArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// `state` moved onto the work area it overlaps most (the first area when it overlaps
// none, so list the primary monitor first), shrunk to fit that area and moved so that the
// whole window lies inside it. A state without a position keeps none; only its size is
// fitted, to the first area. Without areas, or with only empty ones, `state` is returned
// as it is.
WindowState fit_to_work_areas(WindowState state, std::span<const WorkArea> areas);

}  // namespace shell
