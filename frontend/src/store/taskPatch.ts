import type { ChecklistItem, Task, TaskPatch } from '../model/types';
import { noteReplacement } from './taskSteps';

/** The task with the patch laid over it; a key patched to null or undefined is removed. */
export function mergeTask(task: Task, patch: TaskPatch): Task {
  const merged: Record<string, unknown> = { ...task };
  for (const [key, value] of Object.entries(patch)) {
    if (value === null || value === undefined) delete merged[key];
    else merged[key] = value;
  }
  return merged as unknown as Task;
}

/** The list with the object `held` replaced by `next`, or the list itself when it does not hold `held`. */
export function replaceTask(tasks: Task[], held: Task, next: Task): Task[] {
  const at = tasks.indexOf(held);
  if (at < 0) return tasks;
  const replaced = tasks.slice();
  replaced[at] = next;
  noteReplacement(tasks, replaced, at);
  return replaced;
}

/** The current values of the patched keys, so that applying them reverts the patch. */
export function previousValues(task: Task, patch: TaskPatch): TaskPatch {
  const previous: Record<string, unknown> = {};
  for (const key of Object.keys(patch)) previous[key] = (task as unknown as Record<string, unknown>)[key];
  return previous as TaskPatch;
}

export type ChecklistCommand =
  | { kind: 'delete'; itemId: string }
  | { kind: 'create'; item: ChecklistItem }
  | { kind: 'update'; itemId: string; patch: { text: string; done: boolean } };

/**
 * The checklist commands that turn the old list into the new one, matched by item id: deletes in
 * old order first, then creates and updates in new order. A change of order alone sends nothing.
 */
export function diffChecklist(before: readonly ChecklistItem[], after: readonly ChecklistItem[]): ChecklistCommand[] {
  const commands: ChecklistCommand[] = [];
  const afterIds = new Set(after.map((item) => item.id));
  for (const item of before) if (!afterIds.has(item.id)) commands.push({ kind: 'delete', itemId: item.id });
  const beforeById = new Map(before.map((item) => [item.id, item]));
  for (const item of after) {
    const old = beforeById.get(item.id);
    if (!old) commands.push({ kind: 'create', item: { id: item.id, text: item.text, done: item.done } });
    else if (old.text !== item.text || old.done !== item.done) {
      commands.push({ kind: 'update', itemId: item.id, patch: { text: item.text, done: item.done } });
    }
  }
  return commands;
}

/**
 * The checklist as the store holds it once the commands of `diffChecklist` have run: kept items
 * where they were, new ones after them in the new list's order. No command carries an order, so
 * the page shows this list too, or a reload would show another one.
 */
export function checklistAsStored(before: readonly ChecklistItem[], after: readonly ChecklistItem[]): ChecklistItem[] {
  const afterById = new Map(after.map((item) => [item.id, item]));
  const beforeIds = new Set(before.map((item) => item.id));
  const kept = before.flatMap((item) => {
    const now = afterById.get(item.id);
    return now ? [now] : [];
  });
  return [...kept, ...after.filter((item) => !beforeIds.has(item.id))];
}

/** A task from the store with the members the page relies on filled in; one that has them all is kept as it is. */
export function completeTask(raw: Partial<Task>): Task {
  // The store writes every task whole: a first load of thousands of tasks copies none of them.
  if (Array.isArray(raw.tags) && Array.isArray(raw.checklist) && typeof raw.sortOrder === 'number') return raw as Task;
  return {
    ...raw,
    tags: Array.isArray(raw.tags) ? raw.tags : [],
    checklist: Array.isArray(raw.checklist) ? raw.checklist : [],
    sortOrder: typeof raw.sortOrder === 'number' ? raw.sortOrder : 0,
  } as Task;
}
