import type { Task, TaskStatus } from '../model/types';
import { INBOX_PROJECT_ID } from '../model/types';
import type { FocusFilter } from '../model/tables';
import { addDays, calendarDay, formatDate, getSystemLocale, isAfterToday, isOverdue, isScheduledByToday, noonOf } from './days';

/** A completed or cancelled task is finished: it leaves the open lists for the Logbook. */
export function isFinished(status: TaskStatus): boolean {
  return status === 'completed' || status === 'cancelled';
}

export function isOpen(task: Pick<Task, 'status'>): boolean {
  return !isFinished(task.status);
}

/** The day a task is planned for: "Today" read as the current day. */
export function plannedDay(task: Pick<Task, 'when'>, today: string): string | undefined {
  return task.when === 'Today' ? today : task.when || undefined;
}

/** What narrows the task lists besides the search. */
export interface FilterInput {
  focus: FocusFilter;
  tag?: string | undefined;
  projectId?: string | undefined;
  areaId?: string | undefined;
  today: string;
  /** Project id to area id, for the area selection. */
  areaOfProject?: (projectId: string) => string | undefined;
}

/** The focus rule alone, without the Inbox exception, tag or selection. */
export function passesFocus(task: Task, focus: FocusFilter, today: string): boolean {
  const open = isOpen(task);
  switch (focus) {
    case 'logbook':
      return !open;
    case 'overdue':
      return open && isOverdue(task.deadline, today);
    case 'anytime':
      return open;
    case 'today':
      return open && (isScheduledByToday(task.when, today) || task.deadline === today);
    case 'upcoming':
      return open && (isAfterToday(task.when, today) || isAfterToday(task.deadline, today));
    case 'someday':
      return open && !task.when && !task.deadline;
    case 'in_progress':
      return task.status === 'in_progress' || task.status === 'paused';
  }
}

/** Whether a task shows in the Task View columns, the timeline rows and the sidebar counts of a selection. */
export function passesFilter(task: Task, input: FilterInput): boolean {
  const carriesTag = !input.tag || task.tags.includes(input.tag);
  if (task.projectId === INBOX_PROJECT_ID && isOpen(task) && input.focus !== 'logbook') return carriesTag;
  if (!passesFocus(task, input.focus, input.today) || !carriesTag) return false;
  if (input.projectId && task.projectId !== input.projectId) return false;
  if (input.areaId && input.areaOfProject?.(task.projectId) !== input.areaId) return false;
  return true;
}

/** Search text S matches a lower-cased title or tag containing lower-cased S. */
export function matchesSearch(task: Task, search: string): boolean {
  if (!search) return true;
  const needle = search.toLowerCase();
  return task.title.toLowerCase().includes(needle) || task.tags.some((tag) => tag.toLowerCase().includes(needle));
}

export type ScheduleGroup = 'Inbox' | 'Overdue' | 'Today' | 'Tomorrow' | 'This Week' | 'Later This Month' | 'Someday' | (string & {});

/** The last day of the week of `today`, weeks ending on Sunday; a Sunday looks to the next one. */
export function comingSunday(today: string): string {
  return addDays(today, 7 - noonOf(today).getDay());
}

export function scheduleGroupLabel(task: Task, today: string): ScheduleGroup {
  if (task.projectId === INBOX_PROJECT_ID) return 'Inbox';
  if (task.deadline && task.deadline < today) return 'Overdue';
  const planned = plannedDay(task, today);
  if (planned && planned <= today) return 'Today';
  const day = planned || task.deadline || undefined;
  if (!day) return 'Someday';
  return dayGroupLabel(day, today);
}

// Lists group thousands of tasks over a few hundred days: each day's group is found once a day
// (and again when the locale that names the months changes).
let groupsOfDay: { today: string; locale: string | undefined; tomorrow: string; sunday: string; labels: Map<string, ScheduleGroup> } | undefined;

/** The group of a task planned for, or due on, `day`, a day not before `today`. */
function dayGroupLabel(day: string, today: string): ScheduleGroup {
  const locale = getSystemLocale();
  if (groupsOfDay?.today !== today || groupsOfDay.locale !== locale) {
    groupsOfDay = { today, locale, tomorrow: addDays(today, 1), sunday: comingSunday(today), labels: new Map() };
  }
  const known = groupsOfDay.labels.get(day);
  if (known !== undefined) return known;
  const label = groupOfLaterDay(day, today, groupsOfDay.tomorrow, groupsOfDay.sunday);
  groupsOfDay.labels.set(day, label);
  return label;
}

function groupOfLaterDay(day: string, today: string, tomorrow: string, sunday: string): ScheduleGroup {
  if (day === today) return 'Today';
  if (day === tomorrow) return 'Tomorrow';
  if (day <= sunday) return 'This Week';
  if (day.slice(0, 7) === today.slice(0, 7)) return 'Later This Month';
  // A stored text that names no calendar day heads a group of its own, as it is stored.
  const date = calendarDay(day);
  if (!date) return day;
  const sameYear = day.slice(0, 4) === today.slice(0, 4);
  return formatDate(date, sameYear ? { month: 'long' } : { month: 'long', year: 'numeric' });
}

const groupRanks: Record<string, number> = {
  Inbox: 0,
  Overdue: 1,
  Today: 2,
  Tomorrow: 3,
  'This Week': 4,
  'Later This Month': 5,
  Someday: 99,
};

/** Sort rank of a schedule group; any month name ranks 6. */
export function scheduleGroupRank(label: ScheduleGroup): number {
  return groupRanks[label] ?? 6;
}
