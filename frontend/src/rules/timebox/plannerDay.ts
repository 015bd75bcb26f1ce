// Which day the planner shows and which blocks belong to it.
import type { TimeBlock } from '../../model/types';

/** A task block: planned for a task on one day. Blocks without both are free blocks of every day. */
export function isTaskBlock(block: TimeBlock): block is TimeBlock & { taskId: string; date: string } {
  return !!block.taskId && !!block.date;
}

/**
 * The latest day any task block is planned for, or `today` when none is. Blocks of an earlier
 * day thus stay on the grid until a later one is made.
 */
export function plannerDay(blocks: readonly TimeBlock[], today: string): string {
  let latest: string | undefined;
  for (const block of blocks) {
    if (isTaskBlock(block) && (latest === undefined || block.date > latest)) latest = block.date;
  }
  return latest ?? today;
}

/**
 * The blocks on the grid of `day`: those without a date and those dated that day. Only these
 * take part in the free-gap rule, in the bounds of moves and resizes and in the planned minutes.
 */
export function visibleBlocks(blocks: readonly TimeBlock[], day: string): TimeBlock[] {
  return blocks.filter((block) => !block.date || block.date === day);
}

/** The task blocks planned for `day`, grouped by task id in list order. */
export function dayBlocks(blocks: readonly TimeBlock[], day: string): Map<string, TimeBlock[]> {
  const byTask = new Map<string, TimeBlock[]>();
  for (const block of blocks) {
    if (!isTaskBlock(block) || block.date !== day) continue;
    const group = byTask.get(block.taskId);
    if (group) group.push(block);
    else byTask.set(block.taskId, [block]);
  }
  return byTask;
}
