// The days the timeline draws: a window around today, stretched to take in the tasks' dates.
import type { Task } from '../../model/types';
import { addDays, calendarDay, localDay, noonOf } from '../days';

export interface TimelineDay {
  /** The day text, e.g. "2026-03-07". */
  text: string;
  /** 0 for Sunday to 6 for Saturday. */
  weekday: number;
  /** 1 to 31. */
  dayOfMonth: number;
  /** 0 for January to 11 for December. */
  month: number;
  year: number;
}

export interface DayRange {
  days: TimelineDay[];
  /** Day text to its position in `days`. */
  indexOf: ReadonlyMap<string, number>;
}

/** Days before the earliest counted day and after the latest that the list adds. */
export const LEAD_DAYS = 14;
export const TRAIL_DAYS = 7;
/**
 * How far from today a stored date may stretch the range. A mistyped year (0201, 9999) is still a
 * day text; without a bound it would ask for hundreds of thousands of day columns.
 */
export const MAX_YEARS_AWAY = 10;

/**
 * The text itself when it is a day text naming a real calendar day ("2026-02-30" is not one),
 * else undefined. Stored texts are opaque, so everything that reads a task's date goes through this.
 */
export function validDay(text: string | undefined): string | undefined {
  return text !== undefined && calendarDay(text) ? text : undefined;
}

/** The task's when as a day: "Today" is the current day; "Someday" and other texts are none. */
export function effectiveStartDay(task: Pick<Task, 'when'>, today: string): string | undefined {
  return task.when === 'Today' ? today : validDay(task.when);
}

function shiftYears(day: string, years: number): string {
  const date = noonOf(day);
  date.setFullYear(date.getFullYear() + years);
  return localDay(date);
}

function dayOf(date: Date): TimelineDay {
  return { text: localDay(date), weekday: date.getDay(), dayOfMonth: date.getDate(), month: date.getMonth(), year: date.getFullYear() };
}

/** How many of the tasks' counted dates fall on each day: what the day range is stretched by. */
export type DayTally = ReadonlyMap<string, number>;

/** The days a task stretches the range by: its when (a day) and its deadline, when real and within ten years of today. */
function countedDays(task: Pick<Task, 'when' | 'deadline'>, earliest: string, latest: string): string[] {
  const days: string[] = [];
  const count = (day: string | undefined) => {
    if (day !== undefined && day >= earliest && day <= latest) days.push(day);
  };
  if (task.when !== 'Today') count(validDay(task.when));
  count(validDay(task.deadline));
  return days;
}

const yearBounds = (today: string) => [shiftYears(today, -MAX_YEARS_AWAY), shiftYears(today, MAX_YEARS_AWAY)] as const;

function tallyInto(tally: Map<string, number>, tasks: readonly Pick<Task, 'when' | 'deadline'>[], today: string, step: 1 | -1): void {
  const [earliest, latest] = yearBounds(today);
  for (const task of tasks) {
    for (const day of countedDays(task, earliest, latest)) {
      const count = (tally.get(day) ?? 0) + step;
      if (count === 0) tally.delete(day);
      else tally.set(day, count);
    }
  }
}

/** The tally of `tasks` on `today`. */
export function dayTally(tasks: readonly Pick<Task, 'when' | 'deadline'>[], today: string): DayTally {
  const tally = new Map<string, number>();
  tallyInto(tally, tasks, today, 1);
  return tally;
}

/** The tally after `removed` left and `added` came, on the same day as `previous` was made; `previous` is left as it was. */
export function updateDayTally(
  previous: DayTally,
  removed: readonly Pick<Task, 'when' | 'deadline'>[],
  added: readonly Pick<Task, 'when' | 'deadline'>[],
  today: string,
): DayTally {
  const tally = new Map(previous);
  tallyInto(tally, removed, today, -1);
  tallyInto(tally, added, today, 1);
  return tally;
}

/**
 * The first and last day the timeline draws for a tally on `today`: from 14 days before the first
 * day of the previous month, or before the earliest counted day, to 7 days after the 7th of the
 * next month, or after the latest.
 */
export function rangeEnds(tally: DayTally, today: string): { first: string; last: string } {
  const anchor = noonOf(today);
  let first = localDay(new Date(anchor.getFullYear(), anchor.getMonth() - 1, 1, 12));
  let last = localDay(new Date(anchor.getFullYear(), anchor.getMonth() + 1, 7, 12));
  for (const day of tally.keys()) {
    if (day < first) first = day;
    if (day > last) last = day;
  }
  return { first: addDays(first, -LEAD_DAYS), last: addDays(last, TRAIL_DAYS) };
}

/** Every day from `first` to `last`, both included. */
export function daysBetween(first: string, last: string): DayRange {
  const cursor = noonOf(first);
  const days: TimelineDay[] = [];
  const indexOf = new Map<string, number>();
  for (;;) {
    const day = dayOf(cursor);
    indexOf.set(day.text, days.length);
    days.push(day);
    if (day.text >= last) break;
    cursor.setDate(cursor.getDate() + 1);
  }
  return { days, indexOf };
}

/**
 * The timeline's day list for `today` (a day text), stretched by the tasks' dates (`rangeEnds`).
 * Only a task's when (a day, or "Today") and its deadline count, and only when they name real days
 * within ten years of today; any other stored text is ignored.
 */
export function timelineDays(tasks: readonly Pick<Task, 'when' | 'deadline'>[], today: string): DayRange {
  const { first, last } = rangeEnds(dayTally(tasks, today), today);
  return daysBetween(first, last);
}
