import { describe, expect, it } from 'vitest';
import type { TimeBlock } from '../../model/types';
import { makeBlock } from '../../testing/fixtures';
import { applyChange, type BlockEdit } from './blockChanges';
import { moveFreeBlock, moveTaskBlock, scheduleTask } from './drops';
import { createFreeBlock, cycleBlockColor, deleteFreeBlock, renameFreeBlock, unscheduleBlock } from './freeBlocks';
import { visibleBlocks } from './plannerDay';
import { finishResize, resizedSlots, startResize } from './resize';
import { gridOf } from './slots';

const grid = gridOf(9, 17);
const TODAY = '2026-03-04';

describe('applying a change', () => {
  const blocks = [makeBlock({ id: 'a' }), makeBlock({ id: 'b', startSlot: 24, endSlot: 26 })];

  it.each<[string, Parameters<typeof applyChange>[1], TimeBlock[]]>([
    ['a create appends', { kind: 'create', block: makeBlock({ id: 'c' }) }, [...blocks, makeBlock({ id: 'c' })]],
    ['a create of a held id keeps the held block', { kind: 'create', block: makeBlock({ id: 'a', title: 'other' }) }, blocks],
    [
      'an update merges its patch',
      { kind: 'update', id: 'b', patch: { title: 'Lunch', endSlot: 27 } },
      [blocks[0]!, { ...blocks[1]!, title: 'Lunch', endSlot: 27 }],
    ],
    ['an update of an id not held changes nothing', { kind: 'update', id: 'x', patch: { title: 'Lunch' } }, blocks],
    ['a delete removes', { kind: 'delete', id: 'a' }, [blocks[1]!]],
  ])('%s', (_name, change, after) => {
    expect(applyChange(blocks, change)).toEqual(after);
    expect(blocks.map((b) => b.id)).toEqual(['a', 'b']);
  });
});

describe('every planner change and its inverse', () => {
  // 9:00–10:00 a task block, 12:00–1:00 PM lunch; the rest of the day free.
  const blocks: TimeBlock[] = [
    makeBlock({ id: 'task-block', title: 'Write', taskId: 't1', date: TODAY, startSlot: 18, endSlot: 20 }),
    makeBlock({ id: 'lunch', title: 'Lunch', color: '#66bb6a', startSlot: 24, endSlot: 26 }),
  ];
  const visible = visibleBlocks(blocks, TODAY);
  const resize = (id: string, edge: 'top' | 'bottom', steps: number, task: boolean) => {
    const session = startResize(visible, grid, id, edge, task)!;
    return finishResize(session, resizedSlots(session, steps));
  };

  it.each<[string, () => BlockEdit | null, string, (after: TimeBlock[]) => unknown]>([
    [
      'schedule',
      () => scheduleTask(visible, grid, 30, { taskId: 't2', task: { title: 'Read' }, projectColor: 'violet', id: 'new', today: TODAY }),
      'Schedule "Read"',
      (after) => after.at(-1),
    ],
    ['move a free block', () => moveFreeBlock(visible, grid, 28, 'lunch'), 'Move block "Lunch"', (after) => after[1]],
    ['move a task block', () => moveTaskBlock(visible, grid, 21, 'task-block'), 'Move timebox block', (after) => after[0]],
    ['resize a task block at the bottom', () => resize('task-block', 'bottom', 2, true), 'Resize task block', (after) => after[0]],
    ['resize a free block at the top', () => resize('lunch', 'top', -2, false), 'Resize block', (after) => after[1]],
    ['unschedule', () => unscheduleBlock(blocks, 'task-block'), 'Unschedule "Write"', (after) => after.length],
    ['create a free block', () => createFreeBlock(visible, grid, 10, 'free', 3), 'Create time block', (after) => after.at(-1)],
    ['rename', () => renameFreeBlock(blocks, 'lunch', 'Long lunch'), 'Rename block to "Long lunch"', (after) => after[1]?.title],
    ['recolour', () => cycleBlockColor(blocks, 'lunch'), 'Change block color', (after) => after[1]?.color],
    ['delete a free block', () => deleteFreeBlock(blocks, 'lunch'), 'Delete block "Lunch"', (after) => after.length],
  ])('%s: made, undone and redone', (_name, make, label, changed) => {
    const edit = make()!;
    expect(edit).toMatchObject({ label, undoable: true });
    const after = applyChange(blocks, edit.change);
    expect(changed(after)).not.toEqual(changed(blocks));
    const undone = applyChange(after, edit.inverse);
    // An undone delete comes back at the end of the list.
    expect([...undone].sort((a, b) => a.id.localeCompare(b.id))).toEqual([...blocks].sort((a, b) => a.id.localeCompare(b.id)));
    expect(applyChange(undone, edit.change).sort((a, b) => a.id.localeCompare(b.id))).toEqual(after.sort((a, b) => a.id.localeCompare(b.id)));
  });

  it('brings a deleted block back last, as saved', () => {
    const edit = deleteFreeBlock(blocks, 'task-block')!;
    const undone = applyChange(applyChange(blocks, edit.change), edit.inverse);
    expect(undone.map((b) => b.id)).toEqual(['lunch', 'task-block']);
    expect(undone[1]).toEqual(blocks[0]);
  });
});
