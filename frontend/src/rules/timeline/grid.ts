// Where things sit on the timeline grid: grid row 1 is the header, column 1 the labels.
import type { TimelineDay } from './dayRange';

/** Grid row of row `i` (from 0) of the row list. */
export const gridRowOf = (rowIndex: number) => rowIndex + 2;
/** Grid column of day index `d`. */
export const gridColumnOf = (dayIndex: number) => dayIndex + 2;

/** Label rows are never lower than this, in pixels. */
export const LEAST_ROW_HEIGHT = 44;

/** The label resize handle sits this far inside the label column's right edge. */
export const LABEL_HANDLE_INSET = 3;

/** The grid's `grid-template-columns`: the label column, then one column per day. */
export function gridTemplateColumns(labelWidth: number, dayCount: number, width: number): string {
  return dayCount > 0 ? `${labelWidth}px repeat(${dayCount}, ${width}px)` : `${labelWidth}px`;
}

export const isWeekend = (day: TimelineDay) => day.weekday === 0 || day.weekday === 6;

export const DAY_NAMES = ['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'] as const;
export const MONTH_NAMES = [
  'JANUARY',
  'FEBRUARY',
  'MARCH',
  'APRIL',
  'MAY',
  'JUNE',
  'JULY',
  'AUGUST',
  'SEPTEMBER',
  'OCTOBER',
  'NOVEMBER',
  'DECEMBER',
] as const;
export const SHORT_MONTH_NAMES = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'] as const;
/** Up to this day width the month labels use the short names. */
export const SHORT_MONTHS_UP_TO = 40;

export interface HeaderCell {
  day: TimelineDay;
  className: string;
  /** "FEB", "FEBRUARY 2026": only on the first day of the list and of each month. */
  monthLabel: string | undefined;
  dayName: string;
  dayNum: number;
  isToday: boolean;
}

/** The header row's cells, one per day, with the fixed English names whatever the locale. */
export function headerCells(days: readonly TimelineDay[], today: string, width: number): HeaderCell[] {
  const names = width <= SHORT_MONTHS_UP_TO ? SHORT_MONTH_NAMES : MONTH_NAMES;
  return days.map((day, i) => {
    const before = days[i - 1];
    const monthStart = !before || before.month !== day.month;
    const withYear = !before || before.year !== day.year;
    const isToday = day.text === today;
    const classes = ['tl-day-header'];
    if (isToday) classes.push('tl-today');
    if (isWeekend(day)) classes.push('tl-weekend');
    if (monthStart) classes.push('tl-month-start');
    const month = names[day.month] ?? '';
    return {
      day,
      className: classes.join(' '),
      monthLabel: monthStart ? (withYear ? `${month} ${day.year}` : month) : undefined,
      dayName: DAY_NAMES[day.weekday] ?? '',
      dayNum: day.dayOfMonth,
      isToday,
    };
  });
}

/** Day indices of the Saturdays and Sundays, which get a shading overlay. */
export function weekendIndices(days: readonly TimelineDay[]): number[] {
  const indices: number[] = [];
  days.forEach((day, i) => {
    if (isWeekend(day)) indices.push(i);
  });
  return indices;
}

/** The today line's `--header-h`: it puts the line's dot just inside the header cell. */
export const playheadHeaderHeight = (headerCellHeight: number) => headerCellHeight - 4;

/**
 * The scroll box's horizontal position that brings today a third of the way in, or undefined
 * when today is not in the day list (the position is then left alone).
 */
export function scrollLeftForToday(todayIndex: number | undefined, width: number, visibleWidth: number): number | undefined {
  if (todayIndex === undefined) return undefined;
  return Math.max(0, todayIndex * width - visibleWidth / 3);
}
