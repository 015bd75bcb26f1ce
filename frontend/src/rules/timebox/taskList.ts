// The tasks listed beside the day planner: open ones by schedule group, then date.
import type { Task } from '../../model/types';
import { INBOX_PROJECT_ID } from '../../model/types';
import { isAfterToday, isDayText, isOverdue, isScheduledByToday } from '../days';
import type { TaskChanges } from '../taskChanges';
import type { FocusFilter } from '../../model/tables';
import { isOpen, matchesSearch, plannedDay, scheduleGroupLabel, scheduleGroupRank } from '../focus';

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
  plain: boolean;
}

// A task's sort key depends only on the task and the day, so each task object is keyed once a day.
let keysOfDay: { today: string; keys: WeakMap<Task, SortKey> } | undefined;
function sortKey(task: Task, today: string): SortKey {
  if (keysOfDay?.today !== today) keysOfDay = { today, keys: new WeakMap() };
  let key = keysOfDay.keys.get(task);
  if (!key) {
    const dateKey = timeboxDateKey(task, today);
    key = { rank: scheduleGroupRank(scheduleGroupLabel(task, today)), key: dateKey, plain: plainKey(dateKey) };
    keysOfDay.keys.set(task, key);
  }
  return key;
}

// Day texts (and the "zzzz" of no date) collate as their characters do, which is far quicker to
// compare; any other stored text goes through the collator.
const plainKey = (key: string) => key === 'zzzz' || isDayText(key);
const compareKeys = (a: SortKey, b: SortKey) =>
  a.rank - b.rank || (a.plain && b.plain ? (a.key < b.key ? -1 : a.key > b.key ? 1 : 0) : collator.compare(a.key, b.key));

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
  const next = [...previous];
  let changed = false;
  // The first place from `low` whose task does not pass `ahead`; the list is in that order.
  const firstNotAhead = (ahead: (task: Task) => boolean, low = 0) => {
    let high = next.length;
    while (low < high) {
      const mid = (low + high) >>> 1;
      if (ahead(next[mid]!)) low = mid + 1;
      else high = mid;
    }
    return low;
  };
  const firstAt = (key: SortKey) => firstNotAhead((t) => compareKeys(sortKey(t, today), key) < 0);
  for (const task of changes.removed) {
    if (!listed(task, focus, tag, today)) continue;
    const key = sortKey(task, today);
    for (let at = firstAt(key); at < next.length && compareKeys(sortKey(next[at]!, today), key) === 0; at += 1) {
      if (next[at] !== task) continue;
      next.splice(at, 1);
      changed = true;
      break;
    }
  }
  for (const task of added) {
    const key = sortKey(task, today);
    // Tasks of one key follow each other in state order: only among them is a task's index needed.
    const index = tasks.indexOf(task);
    const at = firstNotAhead((t) => {
      const order = compareKeys(sortKey(t, today), key);
      return order < 0 || (order === 0 && tasks.indexOf(t) < index);
    }, firstAt(key));
    next.splice(at, 0, task);
    changed = true;
  }
  return changed ? next : previous;
}

/** The timebox task list as shown, with the search applied. */
export function searchTimebox(list: readonly Task[], search: string): readonly Task[] {
  return search ? list.filter((t) => matchesSearch(t, search)) : list;
}
