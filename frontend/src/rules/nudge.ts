import type { Task, TaskPatch } from '../model/types';
import { addDays, calendarDay } from './days';

/**
 * The dates of a task moved by `days`: a when that names a real day (not "Today", "Someday" or
 * any other stored text) and a deadline that names one each move. Null when neither moved, so
 * nothing is sent.
 */
export function nudgedDates(task: Pick<Task, 'when' | 'deadline'>, days: number): TaskPatch | null {
  const patch: TaskPatch = {};
  if (task.when && calendarDay(task.when)) patch.when = addDays(task.when, days);
  if (task.deadline && calendarDay(task.deadline)) patch.deadline = addDays(task.deadline, days);
  return Object.keys(patch).length > 0 ? patch : null;
}
