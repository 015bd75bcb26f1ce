// Making, naming, colouring and removing blocks from the planner.
import type { TimeBlock } from '../../model/types';
import { createEdit, deleteEdit, type BlockEdit } from './blockChanges';
import { covers, freeGapEnd } from './dayBlocks';
import { slotOfIndex, type Grid } from './slots';

/** Colours handed to new free blocks in turn; the colour button cycles through them. */
export const freeBlockColors: readonly string[] = ['#5c6bc0', '#66bb6a', '#ef5350', '#ffa726', '#ab47bc', '#26c6da', '#8d6e63'];

export const DEFAULT_BLOCK_TITLE = 'Block';

const colorAt = (n: number) => freeBlockColors[((n % freeBlockColors.length) + freeBlockColors.length) % freeBlockColors.length]!;

/**
 * A free block of one or two slots at the grid index, as much as the gap there allows, coloured
 * by the page's running counter `colorCounter` (the caller counts it up when a block is made).
 * Null when a visible block covers the slot.
 */
export function createFreeBlock(visible: readonly TimeBlock[], grid: Grid, index: number, id: string, colorCounter: number): BlockEdit | null {
  const slot = slotOfIndex(index, grid);
  if (visible.some((block) => covers(block, slot))) return null;
  const length = Math.max(1, Math.min(2, freeGapEnd(visible, grid, slot) - slot));
  const block: TimeBlock = {
    id,
    title: DEFAULT_BLOCK_TITLE,
    startSlot: slot,
    endSlot: Math.min(slot + length, grid.endSlot),
    color: colorAt(colorCounter),
  };
  return createEdit('Create time block', block);
}

/**
 * Names a block `text`, or "Block" for an empty text. The command is sent even when the title
 * stays the same, but only a changed title is undoable. Null when the block is not held.
 */
export function renameFreeBlock(blocks: readonly TimeBlock[], id: string, text: string): BlockEdit | null {
  const block = blocks.find((b) => b.id === id);
  if (!block) return null;
  const title = text || DEFAULT_BLOCK_TITLE;
  return {
    label: `Rename block to "${title}"`,
    change: { kind: 'update', id, patch: { title } },
    inverse: { kind: 'update', id, patch: { title: block.title } },
    undoable: title !== block.title,
  };
}

/** The colour after `color` in the free-block colours, wrapping; the first for a colour not among them. */
export function nextBlockColor(color: string): string {
  const at = freeBlockColors.indexOf(color);
  return colorAt(at + 1);
}

/** Gives a block the next free-block colour. Null when the block is not held. */
export function cycleBlockColor(blocks: readonly TimeBlock[], id: string): BlockEdit | null {
  const block = blocks.find((b) => b.id === id);
  if (!block) return null;
  return {
    label: 'Change block color',
    change: { kind: 'update', id, patch: { color: nextBlockColor(block.color) } },
    inverse: { kind: 'update', id, patch: { color: block.color } },
    undoable: true,
  };
}

/** Deletes a block drawn free-standing; undo brings the saved copy back last. Null when not held. */
export function deleteFreeBlock(blocks: readonly TimeBlock[], id: string): BlockEdit | null {
  const block = blocks.find((b) => b.id === id);
  return block ? deleteEdit(`Delete block "${block.title}"`, block) : null;
}

/** Takes a task block off the schedule; undo plans it again as it was. Null when not held. */
export function unscheduleBlock(blocks: readonly TimeBlock[], id: string): BlockEdit | null {
  const block = blocks.find((b) => b.id === id);
  return block ? deleteEdit(`Unschedule "${block.title}"`, block) : null;
}
