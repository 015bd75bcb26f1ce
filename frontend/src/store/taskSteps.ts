// What changed between two task lists, found once however many selectors step over the same pair.
import type { Task } from '../model/types';
import { taskChanges, type TaskChanges } from '../rules/taskChanges';

let lastStep: { before: readonly Task[]; after: readonly Task[]; changes: TaskChanges | undefined } | undefined;

// Lists made by replacing one task, with the list they were made from: their changes are known
// without comparing every place, which at fifty thousand tasks is most of a one-task change.
const replacements = new WeakMap<readonly Task[], { before: readonly Task[]; at: number }>();

/** Notes that `after` is `before` with the task at `at` replaced. */
export function noteReplacement(before: readonly Task[], after: readonly Task[], at: number): void {
  replacements.set(after, { before, at });
}

/** `taskChanges` of the pair, remembered for the latest pair asked for. */
export function changesBetween(before: readonly Task[], after: readonly Task[]): TaskChanges | undefined {
  const replaced = replacements.get(after);
  if (replaced?.before === before) {
    const [old, next] = [before[replaced.at]!, after[replaced.at]!];
    return old === next ? { removed: [], added: [] } : { removed: [old], added: [next] };
  }
  if (lastStep?.before !== before || lastStep.after !== after) lastStep = { before, after, changes: taskChanges(before, after) };
  return lastStep.changes;
}
