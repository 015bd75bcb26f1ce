import type { Task, TaskPatch } from '../model/types';
import { addDays, isDayText } from './days';

/**
 * The dates of a task moved by `days`: a when that is a day (not "Today" or "Someday") and a
 * deadline that is a day each move. Null when neither moved, so nothing is sent.
 */
export function nudgedDates(task: Pick<Task, 'when' | 'deadline'>, days: number): TaskPatch | null {
  const patch: TaskPatch = {};
  if (task.when && isDayText(task.when)) patch.when = addDays(task.when, days);
  if (task.deadline && isDayText(task.deadline)) patch.deadline = addDays(task.deadline, days);
  return Object.keys(patch).length > 0 ? patch : null;
}
