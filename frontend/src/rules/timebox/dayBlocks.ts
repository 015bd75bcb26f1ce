// What the grid of the planner day draws, and the rule that finds room on it.
import type { Task, TimeBlock } from '../../model/types';
import { matchesSearch } from '../focus';
import { isTaskBlock } from './plannerDay';
import type { Grid } from './slots';

/** Whether `block` covers `slot`. */
export function covers(block: Pick<TimeBlock, 'startSlot' | 'endSlot'>, slot: number): boolean {
  return block.startSlot <= slot && slot < block.endSlot;
}

/**
 * The free-gap rule: the slot where the gap starting at `slot` ends, that is the grid's end or
 * the start of the next visible block; `slot` itself when a block covers it (a gap of length 0).
 * The block `leaveOut` (the one being moved) does not count.
 */
export function freeGapEnd(visible: readonly TimeBlock[], grid: Grid, slot: number, leaveOut?: string): number {
  let end = grid.endSlot;
  for (const block of visible) {
    if (block.id === leaveOut) continue;
    if (covers(block, slot)) return slot;
    if (slot < block.startSlot && block.startSlot < end) end = block.startSlot;
  }
  return end;
}

export interface ShownTaskBlock {
  block: TimeBlock;
  task: Task;
}

/**
 * Task blocks of the planner day drawn as tasks: those whose task is held and, with a tag filter
 * set, carries the tag, narrowed by the search like the task list; by start slot.
 */
export function shownTaskBlocks(
  byTask: ReadonlyMap<string, readonly TimeBlock[]>,
  taskById: ReadonlyMap<string, Task>,
  tag: string | undefined,
  search: string,
): ShownTaskBlock[] {
  const shown: ShownTaskBlock[] = [];
  for (const [taskId, blocks] of byTask) {
    const task = taskById.get(taskId);
    if (!task || (tag && !task.tags.includes(tag)) || !matchesSearch(task, search)) continue;
    for (const block of blocks) shown.push({ block, task });
  }
  return shown.sort((a, b) => a.block.startSlot - b.block.startSlot);
}

/**
 * Blocks drawn free-standing: every visible block that is not drawn as a task. Besides free
 * blocks these are blocks whose task is no longer held (its project or area was deleted), which
 * would otherwise hold their slots unseen; they show like free blocks under their saved title,
 * where the user can move or delete them. The search keeps blocks whose title contains it.
 */
export function freeStandingBlocks(visible: readonly TimeBlock[], taskById: ReadonlyMap<string, Task>, search: string): TimeBlock[] {
  const needle = search.toLowerCase();
  return visible.filter((block) => (!isTaskBlock(block) || !taskById.has(block.taskId)) && (!needle || block.title.toLowerCase().includes(needle)));
}

/** The number of distinct held tasks planned on the day: a block whose task is gone plans no task. */
export function scheduledTaskCount(byTask: ReadonlyMap<string, readonly TimeBlock[]>, taskById: ReadonlyMap<string, Task>): number {
  let count = 0;
  for (const taskId of byTask.keys()) if (taskById.has(taskId)) count += 1;
  return count;
}
