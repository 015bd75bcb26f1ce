// The tasks listed beside the day planner: open ones by schedule group, then date.
import type { Task } from '../../model/types';
import { INBOX_PROJECT_ID } from '../../model/types';
import { isAfterToday, isOverdue, isScheduledByToday } from '../days';
import type { TaskChanges } from '../taskChanges';
import { isOpen, matchesSearch, plannedDay, scheduleGroupLabel, scheduleGroupRank, type FocusFilter } from '../focus';

/** The timebox's own reading of a focus filter: open tasks only, no selection. */
function timeboxPasses(task: Task, focus: FocusFilter, today: string): boolean {
  switch (focus) {
    case 'today':
      return isScheduledByToday(task.when, today) || task.deadline === today;
    case 'upcoming':
      return isAfterToday(task.when, today) || isAfterToday(task.deadline, today);
    case 'anytime':
      return true;
    case 'someday':
      return !task.when && !task.deadline;
    case 'in_progress':
      return task.status === 'in_progress' || task.status === 'paused';
    case 'logbook':
      return false;
    case 'overdue':
      return isOverdue(task.deadline, today);
  }
}

const collator = new Intl.Collator();

function timeboxDateKey(task: Task, today: string): string {
  const planned = plannedDay(task, today);
  if (planned && task.deadline) return planned < task.deadline ? planned : task.deadline;
  return planned || task.deadline || 'zzzz';
}

/** Where a task sorts in the list: its schedule group's rank, then its date key. */
interface SortKey {
  rank: number;
  key: string;
}

// A task's sort key depends only on the task and the day, so each task object is keyed once a day.
let keysOfDay: { today: string; keys: WeakMap<Task, SortKey> } | undefined;
function sortKey(task: Task, today: string): SortKey {
  if (keysOfDay?.today !== today) keysOfDay = { today, keys: new WeakMap() };
  let key = keysOfDay.keys.get(task);
  if (!key) keysOfDay.keys.set(task, (key = { rank: scheduleGroupRank(scheduleGroupLabel(task, today)), key: timeboxDateKey(task, today) }));
  return key;
}

const compareKeys = (a: SortKey, b: SortKey) => a.rank - b.rank || collator.compare(a.key, b.key);

function listed(task: Task, focus: FocusFilter, tag: string | undefined, today: string): boolean {
  return (
    isOpen(task) &&
    (!tag || task.tags.includes(tag)) &&
    ((task.projectId === INBOX_PROJECT_ID && focus !== 'logbook') || timeboxPasses(task, focus, today))
  );
}

/** The tasks beside the day planner, by schedule group, then date, ties in state order; before the search is applied. */
export function timeboxTasks(tasks: readonly Task[], focus: FocusFilter, tag: string | undefined, today: string): Task[] {
  const keyed = tasks.filter((task) => listed(task, focus, tag, today)).map((task) => ({ task, key: sortKey(task, today) }));
  keyed.sort((a, b) => compareKeys(a.key, b.key));
  return keyed.map((k) => k.task);
}

/**
 * The list `timeboxTasks` gives for `tasks`, from `previous`, its list for the tasks before
 * `changes`, with the same focus, tag and day: the removed tasks taken out and the added ones
 * put in their place, in time proportional to the change rather than to the store.
 */
export function updateTimeboxTasks(
  previous: readonly Task[],
  tasks: readonly Task[],
  changes: TaskChanges,
  focus: FocusFilter,
  tag: string | undefined,
  today: string,
): readonly Task[] {
  const added = changes.added.filter((task) => listed(task, focus, tag, today));
  const removed = new Set(changes.removed);
  if (added.length === 0 && !previous.some((task) => removed.has(task))) return previous;
  const next = removed.size > 0 ? previous.filter((task) => !removed.has(task)) : [...previous];
  // Ties keep the state order: only they need a task's place in the list of all tasks.
  const before = (a: Task, b: Task) => {
    const order = compareKeys(sortKey(a, today), sortKey(b, today));
    return order !== 0 ? order < 0 : tasks.indexOf(a) < tasks.indexOf(b);
  };
  for (const task of added) {
    let low = 0;
    let high = next.length;
    while (low < high) {
      const mid = (low + high) >>> 1;
      if (before(next[mid]!, task)) low = mid + 1;
      else high = mid;
    }
    next.splice(low, 0, task);
  }
  return next;
}

/** The timebox task list as shown, with the search applied. */
export function searchTimebox(list: readonly Task[], search: string): readonly Task[] {
  return search ? list.filter((t) => matchesSearch(t, search)) : list;
}
