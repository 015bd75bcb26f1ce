// What changed between two task lists, found once however many selectors step over the same pair.
import type { Task } from '../model/types';
import { taskChanges, type TaskChanges } from '../rules/taskChanges';

let lastStep: { before: readonly Task[]; after: readonly Task[]; changes: TaskChanges | undefined } | undefined;

/** `taskChanges` of the pair, remembered for the latest pair asked for. */
export function changesBetween(before: readonly Task[], after: readonly Task[]): TaskChanges | undefined {
  if (lastStep?.before !== before || lastStep.after !== after) lastStep = { before, after, changes: taskChanges(before, after) };
  return lastStep.changes;
}
