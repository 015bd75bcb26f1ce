// Drops on the grid: moving a block or planning a task into the gap under the pointer.
import { colorOf } from '../../model/tables';
import type { Task, TimeBlock } from '../../model/types';
import { slotLabel } from '../days';
import { createEdit, slotsEdit, type BlockEdit } from './blockChanges';
import { freeGapEnd } from './dayBlocks';
import { slotOfIndex, type Grid } from './slots';

/** What is being dragged over the grid. */
export type PlannerDrag = { kind: 'freeBlock'; id: string } | { kind: 'taskBlock'; id: string } | { kind: 'task'; taskId: string };

/** Slots a task dropped from the list takes when the gap allows. */
export const NEW_TASK_BLOCK_SLOTS = 2;

/**
 * Moves a free block to start at `slot`, kept whole and inside the grid. Null when the slot is
 * taken, when the block's length does not fit there, when it would not move, or when the block
 * is not among the visible ones.
 */
export function moveFreeBlock(visible: readonly TimeBlock[], grid: Grid, slot: number, id: string): BlockEdit | null {
  const block = visible.find((b) => b.id === id);
  if (!block || freeGapEnd(visible, grid, slot, id) === slot) return null;
  const length = block.endSlot - block.startSlot;
  const start = Math.max(grid.startSlot, Math.min(slot, grid.endSlot - length));
  const end = start + length;
  if (freeGapEnd(visible, grid, start, id) < end || start === block.startSlot) return null;
  return slotsEdit(`Move block "${block.title}"`, block, { startSlot: start, endSlot: end });
}

/**
 * Moves a task block to start at `slot`, shortened to the gap there when the gap is smaller.
 * Null when the slot is taken, when nothing would change, or when the block is not visible.
 */
export function moveTaskBlock(visible: readonly TimeBlock[], grid: Grid, slot: number, id: string): BlockEdit | null {
  const block = visible.find((b) => b.id === id);
  if (!block) return null;
  const gapEnd = freeGapEnd(visible, grid, slot, id);
  if (gapEnd === slot) return null;
  const length = Math.max(1, block.endSlot - block.startSlot);
  const to = { startSlot: slot, endSlot: slot + Math.max(1, Math.min(length, gapEnd - slot)) };
  if (to.startSlot === block.startSlot && to.endSlot === block.endSlot) return null;
  return slotsEdit('Move timebox block', block, to);
}

export interface ScheduleInput {
  taskId: string;
  /** The task when it is held; its title names the block. */
  task: Pick<Task, 'title'> | undefined;
  /** The colour name of the task's project, when the project is held. */
  projectColor: string | undefined;
  /** The id of the new block. */
  id: string;
  /** The day the new block is planned for: always the current day. */
  today: string;
}

/** Plans a task at `slot` for one or two slots, as the gap allows. Null when the slot is taken. */
export function scheduleTask(visible: readonly TimeBlock[], grid: Grid, slot: number, input: ScheduleInput): BlockEdit | null {
  const gap = freeGapEnd(visible, grid, slot) - slot;
  if (gap <= 0) return null;
  const title = input.task?.title ?? 'Task';
  const block: TimeBlock = {
    id: input.id,
    title,
    startSlot: slot,
    endSlot: slot + Math.min(NEW_TASK_BLOCK_SLOTS, gap),
    color: colorOf(input.projectColor),
    taskId: input.taskId,
    date: input.today,
  };
  return createEdit(`Schedule "${title}"`, block);
}

/** The change a drop at grid `index` makes, or null for a refused drop. */
export function dropOnPlanner(
  visible: readonly TimeBlock[],
  grid: Grid,
  index: number,
  drag: PlannerDrag,
  schedule: Omit<ScheduleInput, 'taskId'>,
): BlockEdit | null {
  const slot = slotOfIndex(index, grid);
  switch (drag.kind) {
    case 'freeBlock':
      return moveFreeBlock(visible, grid, slot, drag.id);
    case 'taskBlock':
      return moveTaskBlock(visible, grid, slot, drag.id);
    case 'task':
      return scheduleTask(visible, grid, slot, { ...schedule, taskId: drag.taskId });
  }
}

export interface DropPreview {
  index: number;
  slots: number;
  /** "9:00 AM – 10:00 AM". */
  label: string;
}

/** The box shown at the drop-target index: where the dragged thing would land and for how long. */
export function dropPreview(visible: readonly TimeBlock[], grid: Grid, index: number, drag: PlannerDrag): DropPreview {
  const slot = slotOfIndex(index, grid);
  const draggedId = drag.kind === 'task' ? undefined : drag.id;
  const dragged = draggedId === undefined ? undefined : visible.find((b) => b.id === draggedId);
  const length = dragged ? Math.max(1, dragged.endSlot - dragged.startSlot) : NEW_TASK_BLOCK_SLOTS;
  const slots = Math.max(1, Math.min(length, freeGapEnd(visible, grid, slot, draggedId) - slot));
  return { index, slots, label: `${slotLabel(slot)} – ${slotLabel(slot + slots)}` };
}
