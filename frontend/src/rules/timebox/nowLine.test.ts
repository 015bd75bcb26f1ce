import { describe, expect, it } from 'vitest';
import { nowLineTop, nowMinuteOf } from './nowLine';
import { gridOf } from './slots';

describe('now line', () => {
  const grid = gridOf(9, 17);

  it.each<[string, number, number, number | null]>([
    ['before the first shown hour: hidden', 8, 59, null],
    ['at the first shown hour: at the top', 9, 0, 0],
    ['a quarter past nine: half a slot down', 9, 15, 20],
    ['at 5:00 PM: at the top of its slot', 17, 0, 16 * 40],
    ['at 5:30 PM, in the last shown hour: still shown', 17, 30, 17 * 40],
    ['at 6:00 PM: at the bottom edge', 18, 0, 18 * 40],
    ['after the shown hours: hidden', 18, 1, null],
  ])('%s', (_name, hours, minutes, top) => {
    const minute = nowMinuteOf(new Date(2026, 2, 4, hours, minutes, 30));
    expect(minute).toBe(hours * 60 + minutes);
    expect(nowLineTop(minute, grid, 40)).toBe(top);
  });
});
