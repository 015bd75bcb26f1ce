import { describe, expect, it } from 'vitest';
import { blockGeometry, gridMinutes, gridOf, indexAt, indexOfSlot, shownSlots, slotHeightFor, slotOfIndex } from './slots';

const grid = gridOf(9, 17);

describe('grid of the shown hours', () => {
  it.each<[string, number, number, [number, number, number]]>([
    ['the default hours: 9:00 AM to 6:00 PM', 9, 17, [18, 36, 18]],
    ['the whole day', 0, 23, [0, 48, 48]],
    ['one shown hour', 12, 12, [24, 26, 2]],
    ['an end before the start shows the start hour alone', 20, 5, [40, 42, 2]],
    ['hours out of range are brought into the day', -3, 30, [0, 48, 48]],
    ['fractions count as their whole hour', 9.5, 17.9, [18, 36, 18]],
    ['a start that is not a number starts at midnight', Number.NaN, 1, [0, 4, 4]],
  ])('%s', (_name, start, end, [startSlot, endSlot, slotCount]) => {
    expect(gridOf(start, end)).toMatchObject({ startSlot, endSlot, slotCount });
  });

  it('measures its minutes with the last shown hour included', () => {
    expect(gridMinutes(grid)).toBe(540);
  });
});

describe('slot under the pointer', () => {
  it.each<[number, number]>([
    [0, 0],
    [47.9, 0],
    [48, 1],
    [17 * 48 + 1, 17],
    [-30, 0],
    [5000, 17],
  ])('%s px below the top is index %s', (y, index) => {
    expect(indexAt(y, 48, grid)).toBe(index);
  });

  it('names the slot of an index from the grid start, and back', () => {
    expect(slotOfIndex(indexAt(100, 48, grid), grid)).toBe(20);
    expect([indexOfSlot(20, grid), indexOfSlot(4, grid), indexOfSlot(40, grid)]).toEqual([2, 0, 17]);
  });
});

describe('slot height and block geometry', () => {
  it('fills the area, but never below 20 pixels a slot', () => {
    expect(slotHeightFor(18 * 48, grid)).toBe(48);
    expect(slotHeightFor(200, grid)).toBe(20);
  });

  it.each<[string, number, number, { top: number; height: number } | null, number]>([
    ['inside the grid', 20, 23, { top: 80, height: 120 }, 3],
    ['reaching above the first shown hour', 16, 20, { top: 0, height: 80 }, 2],
    ['reaching below the last shown hour', 34, 40, { top: 640, height: 80 }, 2],
    ['before the shown hours', 10, 18, null, 0],
    ['after the shown hours', 36, 38, null, 0],
  ])('a block %s', (_name, startSlot, endSlot, geometry, slots) => {
    expect(blockGeometry({ startSlot, endSlot }, grid, 40)).toEqual(geometry);
    expect(shownSlots({ startSlot, endSlot }, grid)).toBe(slots);
  });
});
