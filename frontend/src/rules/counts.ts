import type { Task } from '../model/types';
import { INBOX_PROJECT_ID } from '../model/types';
import { isOverdue, isScheduledByToday } from './days';
import { isOpen, passesFocus } from './focus';
import { type BadgeMode, type FocusFilter, focusFilterKeys } from '../model/tables';
import type { TaskChanges } from './taskChanges';

export type FocusCounts = Record<FocusFilter, number>;

/** The counts beside the focus filters; unlike the lists they ignore the Inbox rule, tag and selection. */
export function focusCounts(tasks: readonly Task[], today: string): FocusCounts {
  const counts = Object.fromEntries(focusFilterKeys.map((key) => [key, 0])) as FocusCounts;
  for (const task of tasks) countFocus(counts, task, today, 1);
  return counts;
}

function countFocus(counts: FocusCounts, task: Task, today: string, step: 1 | -1): void {
  for (const key of focusFilterKeys) {
    // A deadline of today puts a task in the Today list but not in its count.
    const counted = key === 'today' ? isOpen(task) && isScheduledByToday(task.when, today) : passesFocus(task, key, today);
    if (counted) counts[key] += step;
  }
}

// The updates below give back the previous object when no figure changed, so that what shows the
// figures is not drawn again for a change they do not see (a new title, a new note).

/** The focus counts after `changes`, from those before them on the same day. */
export function updateFocusCounts(previous: FocusCounts, changes: TaskChanges, today: string): FocusCounts {
  const counts = { ...previous };
  for (const task of changes.removed) countFocus(counts, task, today, -1);
  for (const task of changes.added) countFocus(counts, task, today, 1);
  return focusFilterKeys.every((key) => counts[key] === previous[key]) ? previous : counts;
}

export interface DayFigures {
  /** Tasks of any status scheduled by today. */
  todayTotal: number;
  todayDone: number;
  overdue: number;
  total: number;
}

export function dayFigures(tasks: readonly Task[], today: string): DayFigures {
  const figures = { todayTotal: 0, todayDone: 0, overdue: 0, total: 0 };
  for (const task of tasks) countDay(figures, task, today, 1);
  return figures;
}

function countDay(figures: DayFigures, task: Task, today: string, step: 1 | -1): void {
  figures.total += step;
  if (isScheduledByToday(task.when, today)) {
    figures.todayTotal += step;
    if (task.status === 'completed') figures.todayDone += step;
  }
  if (isOpen(task) && isOverdue(task.deadline, today)) figures.overdue += step;
}

/** The day figures after `changes`, from those before them on the same day. */
export function updateDayFigures(previous: DayFigures, changes: TaskChanges, today: string): DayFigures {
  const figures = { ...previous };
  for (const task of changes.removed) countDay(figures, task, today, -1);
  for (const task of changes.added) countDay(figures, task, today, 1);
  const same =
    figures.todayTotal === previous.todayTotal &&
    figures.todayDone === previous.todayDone &&
    figures.overdue === previous.overdue &&
    figures.total === previous.total;
  return same ? previous : figures;
}

/** Open tasks per tag label. */
export function tagCounts(tasks: readonly Task[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const task of tasks) countTags(counts, task, 1);
  return counts;
}

function countTags(counts: Map<string, number>, task: Task, step: 1 | -1): void {
  if (!isOpen(task)) return;
  for (const tag of task.tags) {
    const count = (counts.get(tag) ?? 0) + step;
    if (count === 0) counts.delete(tag);
    else counts.set(tag, count);
  }
}

/** The tag counts after `changes`, from those before them. */
export function updateTagCounts(previous: ReadonlyMap<string, number>, changes: TaskChanges): ReadonlyMap<string, number> {
  const counts = new Map(previous);
  for (const task of changes.removed) countTags(counts, task, -1);
  for (const task of changes.added) countTags(counts, task, 1);
  const touched = [...changes.removed, ...changes.added].flatMap((task) => task.tags);
  return counts.size === previous.size && touched.every((tag) => counts.get(tag) === previous.get(tag)) ? previous : counts;
}

/** A project's open tasks. */
export function openTaskCount(tasks: readonly Task[]): number {
  let count = 0;
  for (const task of tasks) if (isOpen(task)) count += 1;
  return count;
}

/** Whether a task counts towards the badge in `mode`. */
function countsForBadge(task: Task, mode: BadgeMode, today: string): boolean {
  if (mode === 'off' || !isOpen(task)) return false;
  return mode
    .split('+')
    .some((part) =>
      part === 'today'
        ? isScheduledByToday(task.when, today)
        : part === 'inbox'
          ? task.projectId === INBOX_PROJECT_ID
          : isOverdue(task.deadline, today),
    );
}

/** The dock badge figure of a mode; 0 clears the badge. */
export function badgeCount(tasks: readonly Task[], mode: BadgeMode, today: string): number {
  let count = 0;
  for (const task of tasks) if (countsForBadge(task, mode, today)) count += 1;
  return count;
}

/** The badge figure after `changes`, from the one before them in the same mode on the same day. */
export function updateBadgeCount(previous: number, changes: TaskChanges, mode: BadgeMode, today: string): number {
  let count = previous;
  for (const task of changes.removed) if (countsForBadge(task, mode, today)) count -= 1;
  for (const task of changes.added) if (countsForBadge(task, mode, today)) count += 1;
  return count;
}
