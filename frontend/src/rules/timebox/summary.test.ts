import { describe, expect, it } from 'vitest';
import { makeBlock } from '../../testing/fixtures';
import { gridOf } from './slots';
import { formatHours, summaryText, timeboxSummary } from './summary';

const grid = gridOf(9, 17);
const slots = (startSlot: number, endSlot: number, id = `b${startSlot}`) => makeBlock({ id, startSlot, endSlot });

describe('timebox summary', () => {
  it.each<[string, ReturnType<typeof slots>[], { scheduledMinutes: number; freeMinutes: number; percent: number; overcommitted: boolean }]>([
    ['nothing planned: the whole grid is free', [], { scheduledMinutes: 0, freeMinutes: 540, percent: 0, overcommitted: false }],
    [
      'one hour and a half planned',
      [slots(18, 20), slots(24, 25)],
      { scheduledMinutes: 90, freeMinutes: 450, percent: (90 / 540) * 100, overcommitted: false },
    ],
    [
      'every shown slot planned fills the day without overcommitting it',
      [slots(18, 36)],
      { scheduledMinutes: 540, freeMinutes: 0, percent: 100, overcommitted: false },
    ],
    [
      'a block counts only with its shown part',
      [slots(14, 20), slots(34, 40)],
      { scheduledMinutes: 120, freeMinutes: 420, percent: (120 / 540) * 100, overcommitted: false },
    ],
    [
      'blocks outside the shown hours count nothing',
      [slots(2, 10), slots(40, 44)],
      { scheduledMinutes: 0, freeMinutes: 540, percent: 0, overcommitted: false },
    ],
    [
      'double-booked slots overcommit the day',
      [slots(18, 36, 'all'), slots(20, 22, 'twice')],
      { scheduledMinutes: 600, freeMinutes: 0, percent: 100, overcommitted: true },
    ],
  ])('%s', (_name, visible, figures) => {
    expect(timeboxSummary(6, 2, visible, grid)).toEqual({ totalTasks: 6, scheduledTasks: 2, ...figures });
  });

  it('has its capacity follow the shown hours', () => {
    expect(timeboxSummary(0, 0, [], gridOf(0, 23)).freeMinutes).toBe(24 * 60);
    expect(timeboxSummary(0, 0, [slots(24, 26)], gridOf(12, 12))).toMatchObject({ freeMinutes: 0, percent: 100, overcommitted: false });
  });
});

describe('hours as text', () => {
  it.each<[number, string]>([
    [0, '0h'],
    [30, '30m'],
    [59.6, '60m'],
    [60, '1.0h'],
    [90, '1.5h'],
    [540, '9.0h'],
  ])('%s minutes read %s', (minutes, text) => {
    expect(formatHours(minutes)).toBe(text);
  });

  it('writes the summary bar with middle dots between its parts', () => {
    const summary = timeboxSummary(6, 2, [slots(18, 21)], grid);
    expect(summaryText(summary)).toBe('2 of 6 tasks · 1.5h planned · 7.5h free');
  });
});
