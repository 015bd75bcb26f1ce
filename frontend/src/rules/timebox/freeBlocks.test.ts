import { describe, expect, it } from 'vitest';
import { makeBlock } from '../../testing/fixtures';
import { createFreeBlock, cycleBlockColor, freeBlockColors, nextBlockColor, renameFreeBlock, unscheduleBlock, deleteFreeBlock } from './freeBlocks';
import { gridOf } from './slots';

const grid = gridOf(9, 17);
// 10:00–11:00 planned.
const visible = [makeBlock({ id: 'held', title: 'Meeting', startSlot: 20, endSlot: 22, color: '#26c6da' })];

describe('creating a free block', () => {
  it.each<[string, number, [number, number] | null]>([
    ['on a free stretch: two slots', 4, [22, 24]],
    ['directly above a block: one slot', 1, [19, 20]],
    ['on the last slot of the grid: one slot', 17, [35, 36]],
    ['on a planned slot: nothing', 2, null],
  ])('%s', (_name, index, slots) => {
    const edit = createFreeBlock(visible, grid, index, 'new', 0);
    if (slots === null) {
      expect(edit).toBeNull();
      return;
    }
    expect(edit!.change).toEqual({
      kind: 'create',
      block: { id: 'new', title: 'Block', startSlot: slots[0], endSlot: slots[1], color: '#5c6bc0' },
    });
    expect(edit!.inverse).toEqual({ kind: 'delete', id: 'new' });
  });

  it('takes the seven colours in turn and starts again at the eighth', () => {
    const colors = Array.from({ length: 8 }, (_, counter) => {
      const edit = createFreeBlock([], grid, 0, `b${counter}`, counter)!;
      return edit.change.kind === 'create' ? edit.change.block.color : '';
    });
    expect(colors).toEqual([...freeBlockColors, '#5c6bc0']);
  });
});

describe('renaming, recolouring and removing', () => {
  it.each<[string, string, string, boolean]>([
    ['a new title', 'Lunch', 'Lunch', true],
    ['an empty title names it "Block"', '', 'Block', true],
    ['the same title is sent but not undoable', 'Meeting', 'Meeting', false],
  ])('rename with %s', (_name, text, title, undoable) => {
    expect(renameFreeBlock(visible, 'held', text)).toEqual({
      label: `Rename block to "${title}"`,
      change: { kind: 'update', id: 'held', patch: { title } },
      inverse: { kind: 'update', id: 'held', patch: { title: 'Meeting' } },
      undoable,
    });
  });

  it.each<[string, string]>([
    ['#5c6bc0', '#66bb6a'],
    ['#26c6da', '#8d6e63'],
    ['#8d6e63', '#5c6bc0'],
    ['#40e0cf', '#5c6bc0'],
  ])('the colour after %s is %s', (color, next) => {
    expect(nextBlockColor(color)).toBe(next);
  });

  it('recolours with the old colour kept for undo', () => {
    expect(cycleBlockColor(visible, 'held')).toMatchObject({
      change: { kind: 'update', id: 'held', patch: { color: '#8d6e63' } },
      inverse: { kind: 'update', id: 'held', patch: { color: '#26c6da' } },
    });
  });

  it.each([
    ['rename', () => renameFreeBlock(visible, 'gone', 'x')],
    ['recolour', () => cycleBlockColor(visible, 'gone')],
    ['delete', () => deleteFreeBlock(visible, 'gone')],
    ['unschedule', () => unscheduleBlock(visible, 'gone')],
  ])('%s of a block not held does nothing', (_name, make) => {
    expect(make()).toBeNull();
  });
});
