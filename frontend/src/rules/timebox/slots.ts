// The day planner's slot grid: 30-minute slots counted from local midnight, end slots exclusive.
import type { TimeBlock } from '../../model/types';

export const SLOT_MINUTES = 30;
export const SLOTS_PER_DAY = 48;
/** Slots are never drawn lower than this; below it the schedule scrolls. */
export const MIN_SLOT_HEIGHT = 20;

/** The shown hours as slots: `endHour` is the last hour shown, so the grid ends an hour after it. */
export interface Grid {
  startHour: number;
  endHour: number;
  startSlot: number;
  endSlot: number;
  slotCount: number;
}

/**
 * The grid for the chosen hours. Stored preferences are only type-checked when loaded, so the
 * hours are brought into 0 to 23 with the end not before the start; the settings panel keeps
 * them in range anyway, and an out-of-range pair still gives a drawable grid.
 */
export function gridOf(startHour: number, endHour: number): Grid {
  const hour = (h: number, low: number) => Math.min(23, Math.max(low, Number.isFinite(h) ? Math.floor(h) : low));
  const start = hour(startHour, 0);
  const end = hour(endHour, start);
  return { startHour: start, endHour: end, startSlot: start * 2, endSlot: (end + 1) * 2, slotCount: (end + 1 - start) * 2 };
}

/** The minutes the grid shows: capacity, and the range of the now line. */
export function gridMinutes(grid: Grid): number {
  return grid.slotCount * SLOT_MINUTES;
}

/** The grid index under a pointer `offsetY` pixels below the grid's top, kept inside the grid. */
export function indexAt(offsetY: number, slotHeight: number, grid: Grid): number {
  const index = Math.floor(offsetY / slotHeight);
  return Math.max(0, Math.min(grid.slotCount - 1, Number.isFinite(index) ? index : 0));
}

/** The slot number of a grid index. */
export function slotOfIndex(index: number, grid: Grid): number {
  return grid.startSlot + index;
}

/** The grid index of a slot, kept inside the grid: where a drag of a block starting there begins. */
export function indexOfSlot(slot: number, grid: Grid): number {
  return Math.max(0, Math.min(grid.slotCount - 1, slot - grid.startSlot));
}

/** Slot height that fills a schedule area of `areaHeight` pixels, never below the minimum. */
export function slotHeightFor(areaHeight: number, grid: Grid): number {
  return Math.max(MIN_SLOT_HEIGHT, areaHeight / grid.slotCount);
}

export interface Geometry {
  top: number;
  height: number;
}

/**
 * Where a block is drawn, in pixels from the grid's top: only its part inside the shown hours,
 * so that a block reaching beyond them is cut at the grid's edge; none when nothing of it is shown.
 */
export function blockGeometry(block: Pick<TimeBlock, 'startSlot' | 'endSlot'>, grid: Grid, slotHeight: number): Geometry | null {
  const start = Math.max(block.startSlot, grid.startSlot);
  const end = Math.min(block.endSlot, grid.endSlot);
  if (end <= start) return null;
  return { top: (start - grid.startSlot) * slotHeight, height: (end - start) * slotHeight };
}

/** How many of a block's slots lie inside the shown hours. */
export function shownSlots(block: Pick<TimeBlock, 'startSlot' | 'endSlot'>, grid: Grid): number {
  return Math.max(0, Math.min(block.endSlot, grid.endSlot) - Math.max(block.startSlot, grid.startSlot));
}
