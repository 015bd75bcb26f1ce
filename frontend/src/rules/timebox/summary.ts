// The figures above the grid: how much of the shown day is planned.
import type { TimeBlock } from '../../model/types';
import { gridMinutes, shownSlots, SLOT_MINUTES, type Grid } from './slots';

export interface TimeboxSummary {
  totalTasks: number;
  scheduledTasks: number;
  scheduledMinutes: number;
  freeMinutes: number;
  percent: number;
  overcommitted: boolean;
}

/**
 * Planned and free time measured on the grid as drawn: the capacity is every shown slot (the
 * last shown hour included) and a block counts only with its part inside the shown hours.
 * Blocks that share slots count each, so a double-booked day reads as overcommitted.
 */
export function timeboxSummary(totalTasks: number, scheduledTasks: number, visible: readonly TimeBlock[], grid: Grid): TimeboxSummary {
  const capacity = gridMinutes(grid);
  let scheduledMinutes = 0;
  for (const block of visible) scheduledMinutes += shownSlots(block, grid) * SLOT_MINUTES;
  return {
    totalTasks,
    scheduledTasks,
    scheduledMinutes,
    freeMinutes: Math.max(0, capacity - scheduledMinutes),
    percent: capacity > 0 ? Math.min(100, (scheduledMinutes / capacity) * 100) : 0,
    overcommitted: scheduledMinutes > capacity,
  };
}

/** "0h", "30m" below an hour, else hours with one decimal: "1.5h". */
export function formatHours(minutes: number): string {
  if (minutes === 0) return '0h';
  if (minutes < 60) return `${Math.round(minutes)}m`;
  return `${(minutes / 60).toFixed(1)}h`;
}

/** The summary bar's text: "2 of 6 tasks · 1.5h planned · 6.5h free". */
export function summaryText(summary: TimeboxSummary): string {
  return `${summary.scheduledTasks} of ${summary.totalTasks} tasks · ${formatHours(summary.scheduledMinutes)} planned · ${formatHours(summary.freeMinutes)} free`;
}
