// Which days the timeline draws header cells and weekend shading for: those near the part of the
// scroll box in view. Tasks dated years apart give thousands of days, each header cell a sticky box
// that the browser styles, lays out and paints on every change; a person sees a few dozen.
import { scrollLeftForToday } from './grid';

/** Day indices from `first` to `last`, both included. */
export interface DaySpan {
  first: number;
  last: number;
}

/** Days are drawn in pages of this many, so a scroll draws the header again only where it crosses a page. */
export const DAYS_PER_PAGE = 32;

/**
 * The days to draw for a scroll box `visibleWidth` pixels wide scrolled to `scrollLeft`, whose
 * label column of `labelWidth` stays at its left: the days in view and as many again on either
 * side, widened to whole pages and kept within the `dayCount` days.
 */
export function drawnDaySpan(scrollLeft: number, visibleWidth: number, labelWidth: number, width: number, dayCount: number): DaySpan {
  const firstSeen = Math.floor(Math.max(0, scrollLeft) / width);
  const lastSeen = Math.floor((Math.max(0, scrollLeft) + Math.max(0, visibleWidth - labelWidth)) / width);
  const margin = Math.ceil(visibleWidth / width);
  const first = Math.floor(Math.max(0, firstSeen - margin) / DAYS_PER_PAGE) * DAYS_PER_PAGE;
  const last = (Math.floor((lastSeen + margin) / DAYS_PER_PAGE) + 1) * DAYS_PER_PAGE - 1;
  return { first: Math.min(first, Math.max(0, dayCount - 1)), last: Math.min(last, dayCount - 1) };
}

/**
 * The days to draw before the scroll box is laid out: it will open on today (or on its first day),
 * and no wider than the page's own window.
 */
export function openingDaySpan(todayIndex: number | undefined, pageWidth: number, labelWidth: number, width: number, dayCount: number): DaySpan {
  return drawnDaySpan(scrollLeftForToday(todayIndex, width, pageWidth) ?? 0, pageWidth, labelWidth, width, dayCount);
}

export const sameSpan = (a: DaySpan, b: DaySpan) => a.first === b.first && a.last === b.last;
