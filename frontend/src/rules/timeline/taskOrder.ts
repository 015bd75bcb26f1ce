// The timeline's part in keyboard control: the order the arrow keys walk, and the one-day nudge.
import type { Task, TaskPatch } from '../../model/types';
import { addDays } from '../days';
import type { TimelineRow } from '../lists';
import { validDay } from './dayRange';

/** The ids of the task rows, top to bottom. */
export function timelineTaskOrder(rows: readonly TimelineRow[]): string[] {
  const ids: string[] = [];
  for (const row of rows) if (row.kind === 'task') ids.push(row.task.id);
  return ids;
}

/** The id `step` places from `id` in the order; none past either end or when `id` is not listed. */
export function neighbourTask(order: readonly string[], id: string, step: number): string | undefined {
  const at = order.indexOf(id);
  return at < 0 ? undefined : order[at + step];
}

/**
 * The task's dates moved by `step` days: a when that is a day (not "Today", "Someday" or any other
 * text) and a deadline that is a day. Undefined when neither moves.
 */
export function nudgePatch(task: Pick<Task, 'when' | 'deadline'>, step: number): TaskPatch | undefined {
  const when = validDay(task.when);
  const deadline = validDay(task.deadline);
  if (!when && !deadline) return undefined;
  const patch: TaskPatch = {};
  if (when) patch.when = addDays(when, step);
  if (deadline) patch.deadline = addDays(deadline, step);
  return patch;
}
