import { describe, expect, it } from 'vitest';
import type { TimeBlock } from '../../model/types';
import { makeBlock } from '../../testing/fixtures';
import { applyChange } from './blockChanges';
import { covers } from './dayBlocks';
import { dropOnPlanner, dropPreview, moveFreeBlock, moveTaskBlock, scheduleTask, type PlannerDrag } from './drops';
import { gridOf } from './slots';

const grid = gridOf(9, 17);
const TODAY = '2026-03-04';
const newBlock = { task: { title: 'Read' }, projectColor: 'violet', id: 'new', today: TODAY };
const slotsOf = (edit: ReturnType<typeof moveFreeBlock>) =>
  edit?.change.kind === 'update'
    ? [edit.change.patch.startSlot, edit.change.patch.endSlot]
    : edit?.change.kind === 'create'
      ? [edit.change.block.startSlot, edit.change.block.endSlot]
      : null;

describe('scheduling a task into the gap under the pointer', () => {
  // 10:00–11:00 planned.
  const visible = [makeBlock({ id: 'meeting', startSlot: 20, endSlot: 22 })];

  it.each<[string, number, number[] | null]>([
    ['a free stretch of two slots or more: two slots', 24, [24, 26]],
    ['the slot directly above a block: one slot', 19, [19, 20]],
    ['the last slot of the grid: one slot', 35, [35, 36]],
    ['a planned slot: nothing', 21, null],
  ])('%s', (_name, slot, slots) => {
    expect(slotsOf(scheduleTask(visible, grid, slot, { ...newBlock, taskId: 't1' }))).toEqual(slots);
  });

  it('makes a task block for today, titled and coloured after the task and its project', () => {
    expect(scheduleTask(visible, grid, 24, { ...newBlock, taskId: 't1' })!.change).toEqual({
      kind: 'create',
      block: { id: 'new', title: 'Read', startSlot: 24, endSlot: 26, color: '#b07cff', taskId: 't1', date: TODAY },
    });
  });

  it('names a block "Task" and colours it slate when task and project are not held', () => {
    const edit = scheduleTask(visible, grid, 24, { ...newBlock, task: undefined, projectColor: undefined, taskId: 't9' })!;
    expect(edit.label).toBe('Schedule "Task"');
    expect(edit.change).toMatchObject({ block: { title: 'Task', color: '#9c9c9c' } });
  });
});

describe('moving blocks', () => {
  const four = makeBlock({ id: 'four', title: 'Focus', startSlot: 18, endSlot: 22 });

  it.each<[string, TimeBlock[], number, number[] | null]>([
    ['to the second-last slot: ends at the grid end', [four], 34, [32, 36]],
    ['to the second-last slot with no room for its length: stays', [four, makeBlock({ id: 'x', startSlot: 33, endSlot: 34 })], 34, null],
    ['onto a planned slot: stays', [four, makeBlock({ id: 'x', startSlot: 26, endSlot: 28 })], 27, null],
    ['into a gap shorter than itself: stays', [four, makeBlock({ id: 'x', startSlot: 26, endSlot: 28 })], 24, null],
    ['partly over its own old slots', [four], 20, [20, 24]],
    ['onto its own start: nothing changes', [four], 18, null],
  ])('a free block %s', (_name, visible, slot, slots) => {
    const edit = moveFreeBlock(visible, grid, slot, 'four');
    expect(slotsOf(edit)).toEqual(slots);
    if (edit) expect(edit).toMatchObject({ label: 'Move block "Focus"', inverse: { patch: { startSlot: 18, endSlot: 22 } } });
  });

  it.each<[string, TimeBlock[], number, number[] | null]>([
    ['into a two-slot gap: shortened to two slots', [four, makeBlock({ id: 'x', startSlot: 28, endSlot: 30 })], 26, [26, 28]],
    ['near the grid end: shortened to fit', [four], 35, [35, 36]],
    ['onto a planned slot: stays', [four, makeBlock({ id: 'x', startSlot: 28, endSlot: 30 })], 29, null],
    ['to a free stretch: keeps its length', [four], 24, [24, 28]],
    ['onto its own start: nothing changes', [four], 18, null],
  ])('a task block %s', (_name, visible, slot, slots) => {
    expect(slotsOf(moveTaskBlock(visible, grid, slot, 'four'))).toEqual(slots);
  });
});

describe('a drop routed by what is dragged', () => {
  const visible = [
    makeBlock({ id: 'free', title: 'Lunch', startSlot: 24, endSlot: 26 }),
    makeBlock({ id: 'tb', taskId: 't1', date: TODAY, startSlot: 18, endSlot: 20 }),
  ];

  it.each<[PlannerDrag, string]>([
    [{ kind: 'freeBlock', id: 'free' }, 'Move block "Lunch"'],
    [{ kind: 'taskBlock', id: 'tb' }, 'Move timebox block'],
    [{ kind: 'task', taskId: 't2' }, 'Schedule "Read"'],
  ])('%o', (drag, label) => {
    expect(dropOnPlanner(visible, grid, 10, drag, newBlock)?.label).toBe(label);
  });

  it('never leaves two visible blocks sharing a slot, wherever anything is dropped', () => {
    const drags: PlannerDrag[] = [
      { kind: 'freeBlock', id: 'free' },
      { kind: 'taskBlock', id: 'tb' },
      { kind: 'task', taskId: 't2' },
    ];
    for (const drag of drags) {
      for (let index = 0; index < grid.slotCount; index += 1) {
        const edit = dropOnPlanner(visible, grid, index, drag, newBlock);
        const after = edit ? applyChange(visible, edit.change) : visible;
        for (let slot = grid.startSlot; slot < grid.endSlot; slot += 1) {
          expect(after.filter((b) => covers(b, slot)).length, `${drag.kind} at ${index}, slot ${slot}`).toBeLessThanOrEqual(1);
        }
        for (const block of after) expect(block.endSlot).toBeLessThanOrEqual(grid.endSlot);
      }
    }
  });
});

describe('drop preview', () => {
  const visible = [makeBlock({ id: 'four', startSlot: 18, endSlot: 22 }), makeBlock({ id: 'x', startSlot: 28, endSlot: 30 })];

  it.each<[string, PlannerDrag, number, number, string]>([
    ['a task from the list: two slots', { kind: 'task', taskId: 't' }, 6, 2, '12:00 PM – 1:00 PM'],
    ['a task from the list above a block: one slot', { kind: 'task', taskId: 't' }, 9, 1, '1:30 PM – 2:00 PM'],
    ['a block: its own length', { kind: 'taskBlock', id: 'four' }, 12, 4, '3:00 PM – 5:00 PM'],
    ['a block over its own slots', { kind: 'freeBlock', id: 'four' }, 1, 4, '9:30 AM – 11:30 AM'],
    ['a block into a shorter gap: the gap', { kind: 'taskBlock', id: 'four' }, 8, 2, '1:00 PM – 2:00 PM'],
    ['over a planned slot: at least one slot', { kind: 'task', taskId: 't' }, 10, 1, '2:00 PM – 2:30 PM'],
  ])('%s', (_name, drag, index, slots, label) => {
    expect(dropPreview(visible, grid, index, drag)).toEqual({ index, slots, label });
  });
});
