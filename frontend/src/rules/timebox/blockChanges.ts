// A change to the time-block list as data: applied to the client copy, sent as the command of the
// same name (`createTimeBlock`, `updateTimeBlock`, `deleteTimeBlock`) and reversed by its inverse.
import type { TimeBlock } from '../../model/types';

/** The members the planner changes on an existing block. */
export type BlockPatch = Partial<Pick<TimeBlock, 'startSlot' | 'endSlot' | 'title' | 'color'>>;

export type BlockChange = { kind: 'create'; block: TimeBlock } | { kind: 'update'; id: string; patch: BlockPatch } | { kind: 'delete'; id: string };

/**
 * One planner change: `change` is made now and again on redo, `inverse` on undo. An edit that is
 * not `undoable` is made and sent but recorded in no undo entry.
 */
export interface BlockEdit {
  label: string;
  change: BlockChange;
  inverse: BlockChange;
  undoable: boolean;
}

/**
 * The list after a change. A create appends (so an undone delete comes back last), unless a
 * block of that id is already held, which the store would also keep unchanged; updates and
 * deletes of an id not held leave the list as it is.
 */
export function applyChange(blocks: readonly TimeBlock[], change: BlockChange): TimeBlock[] {
  switch (change.kind) {
    case 'create':
      return blocks.some((b) => b.id === change.block.id) ? [...blocks] : [...blocks, change.block];
    case 'update':
      return blocks.map((b) => (b.id === change.id ? { ...b, ...change.patch } : b));
    case 'delete':
      return blocks.filter((b) => b.id !== change.id);
  }
}

/** An undoable edit that moves or resizes a block from its current slots to `to`. */
export function slotsEdit(label: string, block: TimeBlock, to: { startSlot: number; endSlot: number }): BlockEdit {
  return {
    label,
    change: { kind: 'update', id: block.id, patch: { startSlot: to.startSlot, endSlot: to.endSlot } },
    inverse: { kind: 'update', id: block.id, patch: { startSlot: block.startSlot, endSlot: block.endSlot } },
    undoable: true,
  };
}

/** An undoable edit that makes `block`; undo deletes it. */
export function createEdit(label: string, block: TimeBlock): BlockEdit {
  return { label, change: { kind: 'create', block }, inverse: { kind: 'delete', id: block.id }, undoable: true };
}

/** An undoable edit that deletes `block`; undo makes the saved copy again. */
export function deleteEdit(label: string, block: TimeBlock): BlockEdit {
  return { label, change: { kind: 'delete', id: block.id }, inverse: { kind: 'create', block: { ...block } }, undoable: true };
}
