import { describe, expect, it } from 'vitest';
import { makeBlock } from '../../testing/fixtures';
import { finishResize, resizedSlots, slotSteps, startResize, type Edge } from './resize';
import { gridOf } from './slots';

const grid = gridOf(9, 17);
// 9:00–9:30, the block at 10:00–11:00, then 12:00 PM on.
const visible = [
  makeBlock({ id: 'before', startSlot: 18, endSlot: 19 }),
  makeBlock({ id: 'block', startSlot: 20, endSlot: 22 }),
  makeBlock({ id: 'after', startSlot: 24, endSlot: 30 }),
  makeBlock({ id: 'alone', startSlot: 32, endSlot: 34 }),
];

describe('resizing a block', () => {
  it.each<[string, string, Edge, number, [number, number]]>([
    ['the bottom edge down by one slot', 'block', 'bottom', 1, [20, 23]],
    ['the bottom edge down past the next block: stops at its start', 'block', 'bottom', 9, [20, 24]],
    ['the bottom edge up past the top: one slot left', 'block', 'bottom', -5, [20, 21]],
    ['the top edge up past the previous block: stops at its end', 'block', 'top', -5, [19, 22]],
    ['the top edge below the end: one slot left', 'block', 'top', 6, [21, 22]],
    ['the bottom edge past the grid end: stops there', 'alone', 'bottom', 10, [32, 36]],
    ['the top edge past the grid start: stops there', 'before', 'top', -4, [18, 19]],
  ])('%s', (_name, id, edge, steps, [startSlot, endSlot]) => {
    const session = startResize(visible, grid, id, edge, false)!;
    expect(resizedSlots(session, steps)).toEqual({ startSlot, endSlot });
  });

  it('stops at the nearest neighbour whatever the list order', () => {
    const reversed = [...visible].reverse();
    expect(resizedSlots(startResize(reversed, grid, 'after', 'top', false)!, -10)).toEqual({ startSlot: 22, endSlot: 30 });
    expect(resizedSlots(startResize(reversed, grid, 'block', 'bottom', false)!, 10)).toEqual({ startSlot: 20, endSlot: 24 });
  });

  it('leaves an edge beyond the shown hours where it is until it is drawn in', () => {
    const early = [makeBlock({ id: 'early', startSlot: 14, endSlot: 20 })];
    const session = startResize(early, grid, 'early', 'top', false)!;
    expect(resizedSlots(session, 0)).toEqual({ startSlot: 14, endSlot: 20 });
    expect(resizedSlots(session, -2)).toEqual({ startSlot: 14, endSlot: 20 });
    expect(resizedSlots(session, 3)).toEqual({ startSlot: 17, endSlot: 20 });
  });

  it.each<[number, number]>([
    [23, 0],
    [25, 1],
    [-25, -1],
    [100, 2],
  ])('%s pixels of travel at 48 pixels a slot are %s slots', (deltaY, steps) => {
    expect(slotSteps(deltaY, 48)).toBe(steps);
  });

  it('makes one edit at release from the slots at the start, named by the kind of block', () => {
    const session = startResize(visible, grid, 'block', 'bottom', true)!;
    const moved = resizedSlots(session, 1);
    expect(finishResize(session, moved)).toEqual({
      label: 'Resize task block',
      change: { kind: 'update', id: 'block', patch: { startSlot: 20, endSlot: 23 } },
      inverse: { kind: 'update', id: 'block', patch: { startSlot: 20, endSlot: 22 } },
      undoable: true,
    });
    expect(finishResize(session, resizedSlots(session, 0))).toBeNull();
    expect(finishResize(startResize(visible, grid, 'block', 'top', false)!, { startSlot: 21, endSlot: 22 })?.label).toBe('Resize block');
  });

  it('does not start for a block that is not on the grid', () => {
    expect(startResize(visible, grid, 'gone', 'top', false)).toBeNull();
  });
});
