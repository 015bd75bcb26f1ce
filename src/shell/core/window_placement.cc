/*
 * Puts a restored window on one monitor's work area: the area sharing the most surface with it, or
 * else the first non-empty one. The window is then capped to that area's size and, when it has a
 * position, clamped inside it. Overlap is computed in 64-bit integers, so sums and products of int
 * coordinates cannot overflow.
 */
#include "shell/core/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace shell {

namespace {

std::int64_t overlap(const WindowState& state, const WorkArea& area) {
  const std::int64_t left = std::max<std::int64_t>(*state.x, area.x);
  const std::int64_t top = std::max<std::int64_t>(*state.y, area.y);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{*state.x} + state.width,
                                                    std::int64_t{area.x} + area.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{*state.y} + state.height,
                                                     std::int64_t{area.y} + area.height);
  // Zero when the rectangles do not meet. For example, a window at 0,0 of 800x600 against an area
  // starting at x 500 gives (800-500)*600 = 180000.
  return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

}  // namespace

WindowState fit_to_work_areas(WindowState state, std::span<const WorkArea> areas) {
  const WorkArea* chosen = nullptr;
  std::int64_t best = 0;
  for (const WorkArea& area : areas) {
    if (area.width <= 0 || area.height <= 0) continue;
    if (chosen == nullptr) chosen = &area;
    // A window without a position only needs the first non-empty area, so the search stops there.
    if (!state.x || !state.y) break;
    if (const std::int64_t shared = overlap(state, area); shared > best) {
      best = shared;
      chosen = &area;
    }
  }
  if (chosen == nullptr) return state;
  state.width = std::min(state.width, chosen->width);
  state.height = std::min(state.height, chosen->height);
  if (state.x && state.y) {
    // The width was capped first, so the clamp's upper bound is never below chosen->x.
    state.x = std::clamp(*state.x, chosen->x, chosen->x + chosen->width - state.width);
    state.y = std::clamp(*state.y, chosen->y, chosen->y + chosen->height - state.height);
  }
  return state;
}

}  // namespace shell
