// Resizing a block by either edge: bounds fixed at the start, the slots followed while the
// pointer moves (client copy only), one undoable edit at release.
import type { TimeBlock } from '../../model/types';
import { slotsEdit, type BlockEdit } from './blockChanges';
import type { Grid } from './slots';

export type Edge = 'top' | 'bottom';

export interface ResizeSession {
  id: string;
  edge: Edge;
  /** Whether the block is drawn as a task, which names its undo entry. */
  taskBlock: boolean;
  /** The block as it was when the resize started. */
  from: TimeBlock;
  /** The top edge goes no higher than this slot. */
  lower: number;
  /** The bottom edge goes no lower than this slot. */
  upper: number;
}

/**
 * Starts a resize of a visible block: its edge stops at the neighbouring blocks and at the grid's
 * edges, and an edge already beyond the shown hours may come in but goes no further out.
 * Null when the block is not visible.
 */
export function startResize(visible: readonly TimeBlock[], grid: Grid, id: string, edge: Edge, taskBlock: boolean): ResizeSession | null {
  const block = visible.find((b) => b.id === id);
  if (!block) return null;
  let upper = Math.max(grid.endSlot, block.endSlot);
  let lower = Math.min(grid.startSlot, block.startSlot);
  for (const other of visible) {
    if (other.id === id) continue;
    if (other.startSlot >= block.endSlot && other.startSlot < upper) upper = other.startSlot;
    if (other.endSlot <= block.startSlot && other.endSlot > lower) lower = other.endSlot;
  }
  return { id, edge, taskBlock, from: block, lower, upper };
}

/** Whole slots the pointer has travelled since the resize started. */
export function slotSteps(deltaY: number, slotHeight: number): number {
  return Math.round(deltaY / slotHeight);
}

/** The block's slots after `steps` slots of pointer travel: never below one slot, never past a bound. */
export function resizedSlots(session: ResizeSession, steps: number): { startSlot: number; endSlot: number } {
  const { startSlot, endSlot } = session.from;
  if (session.edge === 'bottom') {
    return { startSlot, endSlot: Math.min(Math.max(startSlot + 1, endSlot + steps), session.upper) };
  }
  return { startSlot: Math.max(session.lower, Math.min(startSlot + steps, endSlot - 1)), endSlot };
}

/** The edit for the slots at release, from the slots at the start; null when they are the same. */
export function finishResize(session: ResizeSession, to: { startSlot: number; endSlot: number }): BlockEdit | null {
  if (to.startSlot === session.from.startSlot && to.endSlot === session.from.endSlot) return null;
  return slotsEdit(session.taskBlock ? 'Resize task block' : 'Resize block', session.from, to);
}
