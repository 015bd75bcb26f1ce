import { describe, expect, it } from 'vitest';
import { effectiveStartDay, timelineDays, validDay } from './dayRange';

const today = '2026-03-15';
const ends = (tasks: { when?: string; deadline?: string }[], day = today) => {
  const { days } = timelineDays(tasks, day);
  return [days[0]?.text, days[days.length - 1]?.text];
};

describe('timeline day range', () => {
  it.each([
    ['no tasks', [], ['2026-01-18', '2026-04-14']],
    ['a late deadline', [{ deadline: '2026-12-20' }], ['2026-01-18', '2026-12-27']],
    ['an early when', [{ when: '2025-11-03' }], ['2025-10-20', '2026-04-14']],
    ['dates inside the window', [{ when: '2026-02-10', deadline: '2026-04-01' }], ['2026-01-18', '2026-04-14']],
    ['a when of Today or Someday', [{ when: 'Today' }, { when: 'Someday' }], ['2026-01-18', '2026-04-14']],
    ['a deadline that is not a day', [{ deadline: 'next week' }, { deadline: 'zzzz' }, { deadline: '' }], ['2026-01-18', '2026-04-14']],
    ['a one-digit month', [{ deadline: '2026-3-07' }, { when: '2026-12-1' }], ['2026-01-18', '2026-04-14']],
    ['a day that does not exist', [{ deadline: '2026-02-30' }, { deadline: '2026-13-45' }, { deadline: '9999-99-99' }], ['2026-01-18', '2026-04-14']],
    ['a date more than ten years away', [{ deadline: '0201-01-01' }, { when: '9999-12-31' }], ['2026-01-18', '2026-04-14']],
    ['a date just within ten years', [{ deadline: '2036-03-15' }], ['2026-01-18', '2036-03-22']],
  ])('%s', (_name, tasks, expected) => {
    expect(ends(tasks)).toEqual(expected);
  });

  it('wraps the neighbouring months across a new year', () => {
    expect(ends([], '2026-01-10')).toEqual(['2025-11-17', '2026-02-14']);
    expect(ends([], '2026-12-31')).toEqual(['2026-10-18', '2027-01-14']);
  });

  it('lists every day once, in order, through a daylight-saving change, with its index and weekday', () => {
    const { days, indexOf } = timelineDays([], today);
    // 18 January to 14 April 2026 is 87 days; Berlin changes its clocks on 29 March.
    expect(days).toHaveLength(87);
    days.forEach((day, i) => expect(indexOf.get(day.text)).toBe(i));
    expect(indexOf.size).toBe(days.length);
    expect(days[indexOf.get('2026-03-29') ?? -1]).toEqual({ text: '2026-03-29', weekday: 0, dayOfMonth: 29, month: 2, year: 2026 });
    expect(days[indexOf.get('2026-03-30') ?? -1]?.weekday).toBe(1);
  });
});

describe('calendar days and the start day', () => {
  it.each([
    ['2026-03-07', '2026-03-07'],
    ['2024-02-29', '2024-02-29'],
    ['2026-02-29', undefined],
    ['2026-00-10', undefined],
    ['2026-03-7', undefined],
    [' 2026-03-07', undefined],
    ['Today', undefined],
    [undefined, undefined],
  ])('validDay(%j) is %j', (text, expected) => {
    expect(validDay(text)).toBe(expected);
  });

  it.each([
    [{ when: 'Today' }, today],
    [{ when: '2026-04-01' }, '2026-04-01'],
    [{ when: 'Someday' }, undefined],
    [{ when: 'tomorrow' }, undefined],
    [{}, undefined],
  ])('the start day of %j is %j', (task, expected) => {
    expect(effectiveStartDay(task, today)).toBe(expected);
  });
});
