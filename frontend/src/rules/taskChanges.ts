// What one step of the task list changed, found by identity: a task change replaces its object,
// so the tasks that are still the same objects need no new look.
import type { Task } from '../model/types';

/** A changed task is one removed (its old object) and one added (its new one). */
export interface TaskChanges {
  removed: readonly Task[];
  added: readonly Task[];
}

/** Beyond this many changed objects a derived value is computed afresh rather than updated. */
export const MAX_STEP_CHANGES = 200;

/**
 * The objects of `before` that `after` no longer holds and those it holds anew, or undefined
 * when more than `limit` differ. Lists of one length are compared place by place, others by
 * their common start and end.
 */
export function taskChanges(before: readonly Task[], after: readonly Task[], limit = MAX_STEP_CHANGES): TaskChanges | undefined {
  const removed: Task[] = [];
  const added: Task[] = [];
  if (before.length === after.length) {
    for (let i = 0; i < before.length; i += 1) {
      if (before[i] === after[i]) continue;
      removed.push(before[i]!);
      added.push(after[i]!);
      if (removed.length > limit) return undefined;
    }
    return { removed, added };
  }
  let start = 0;
  while (start < before.length && start < after.length && before[start] === after[start]) start += 1;
  let end = 0;
  while (end < before.length - start && end < after.length - start && before[before.length - 1 - end] === after[after.length - 1 - end]) end += 1;
  if (before.length - end - start + (after.length - end - start) > limit) return undefined;
  return { removed: before.slice(start, before.length - end), added: after.slice(start, after.length - end) };
}
