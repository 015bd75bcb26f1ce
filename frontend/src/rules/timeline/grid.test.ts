import { describe, expect, it } from 'vitest';
import { timelineDays } from './dayRange';
import { gridTemplateColumns, headerCells, scrollLeftForToday, weekendIndices } from './grid';

const today = '2026-03-15';
const { days, indexOf } = timelineDays([{ deadline: '2027-01-20' }], today);
const cellOf = (cells: ReturnType<typeof headerCells>, text: string) => cells[indexOf.get(text) ?? -1];

describe('timeline header', () => {
  it.each([
    [40, 'JAN 2026', 'FEB', 'JAN 2027'],
    [24, 'JAN 2026', 'FEB', 'JAN 2027'],
    [52, 'JANUARY 2026', 'FEBRUARY', 'JANUARY 2027'],
  ])('at %i px the month labels read %j, %j and %j', (width, first, february, newYear) => {
    const cells = headerCells(days, today, width);
    expect(cells[0]?.monthLabel).toBe(first);
    expect(cellOf(cells, '2026-02-01')?.monthLabel).toBe(february);
    expect(cellOf(cells, '2027-01-01')?.monthLabel).toBe(newYear);
    expect(cellOf(cells, '2026-02-02')?.monthLabel).toBeUndefined();
  });

  it.each([
    ['2026-01-18', 'tl-day-header tl-weekend tl-month-start', 'SUN', 18, false],
    ['2026-03-01', 'tl-day-header tl-weekend tl-month-start', 'SUN', 1, false],
    ['2026-03-02', 'tl-day-header', 'MON', 2, false],
    ['2026-03-14', 'tl-day-header tl-weekend', 'SAT', 14, false],
    ['2026-03-15', 'tl-day-header tl-today tl-weekend', 'SUN', 15, true],
    ['2026-04-01', 'tl-day-header tl-month-start', 'WED', 1, false],
  ])('%s has the classes %j and reads %s %i', (text, className, dayName, dayNum, isToday) => {
    const cell = cellOf(headerCells(days, today, 40), text);
    expect(cell).toMatchObject({ className, dayName, dayNum, isToday });
  });
});

describe('timeline grid geometry', () => {
  it('shades exactly the Saturdays and Sundays', () => {
    const shaded = weekendIndices(days).map((i) => days[i]?.weekday);
    expect(new Set(shaded)).toEqual(new Set([0, 6]));
    expect(shaded).toHaveLength(days.filter((d) => d.weekday === 0 || d.weekday === 6).length);
  });

  it('lays out the label column, then one column per day', () => {
    expect(gridTemplateColumns(380, 87, 40)).toBe('380px repeat(87, 40px)');
  });

  it.each([
    [undefined, 40, 900, undefined],
    [0, 40, 900, 0],
    [5, 40, 900, 0],
    [56, 40, 900, 1940],
    [56, 64, 1200, 3184],
  ])('today at index %j, %i px days and %i px in view scrolls to %j', (index, width, visible, expected) => {
    expect(scrollLeftForToday(index, width, visible)).toBe(expected);
  });
});
