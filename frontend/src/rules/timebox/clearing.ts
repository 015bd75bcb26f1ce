// The daily clearing: task blocks of days gone by leave the planner (not undoable).
import type { TimeBlock } from '../../model/types';
import type { BlockChange } from './blockChanges';
import { isTaskBlock } from './plannerDay';

export interface Clearing {
  /** The list without the cleared blocks. */
  kept: TimeBlock[];
  /** One delete per cleared block, in list order. */
  changes: BlockChange[];
}

/** Clears every task block dated before `today`; free blocks and blocks of today or later stay. */
export function clearPastBlocks(blocks: readonly TimeBlock[], today: string): Clearing {
  const kept: TimeBlock[] = [];
  const changes: BlockChange[] = [];
  for (const block of blocks) {
    if (isTaskBlock(block) && block.date < today) changes.push({ kind: 'delete', id: block.id });
    else kept.push(block);
  }
  return { kept, changes };
}
