// The line that marks the current time on the grid.
import { gridMinutes, SLOT_MINUTES, type Grid } from './slots';

export const NOW_REFRESH_MS = 60_000;

/** Minutes since local midnight. */
export function nowMinuteOf(time: Date): number {
  return time.getHours() * 60 + time.getMinutes();
}

/**
 * The now line's distance from the grid's top in pixels, or null outside the shown hours. It is
 * shown through the whole last hour, to the grid's bottom edge inclusive, as the grid shows it.
 */
export function nowLineTop(nowMinute: number, grid: Grid, slotHeight: number): number | null {
  const offset = nowMinute - grid.startHour * 60;
  if (offset < 0 || offset > gridMinutes(grid)) return null;
  return (offset / SLOT_MINUTES) * slotHeight;
}
