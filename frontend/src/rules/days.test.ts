import { afterEach, describe, expect, it } from 'vitest';
import { makeTask } from '../testing/fixtures';
import { scheduleGroupLabel } from './focus';
import {
  addDays,
  calendarDay,
  isAfterToday,
  isDayText,
  isOverdue,
  isScheduledByToday,
  localDay,
  shortDate,
  slotLabel,
  taskHoverText,
  resetSystemLocale,
  setSystemLocale,
} from './days';

const D = '2026-03-08';

describe('day texts', () => {
  it('writes local dates with padded month and day', () => {
    expect(localDay(new Date(2026, 2, 7, 23, 59))).toBe('2026-03-07');
    expect(localDay(new Date(2026, 11, 31, 0, 0))).toBe('2026-12-31');
  });

  it.each([
    ['2026-03-08', 1, '2026-03-09'],
    ['2026-03-31', 1, '2026-04-01'],
    ['2026-01-01', -1, '2025-12-31'],
    ['2024-02-28', 1, '2024-02-29'],
    // Across the European daylight-saving change, where a midnight-based sum can slip a day.
    ['2026-03-28', 2, '2026-03-30'],
    ['2026-10-24', 7, '2026-10-31'],
  ])('addDays(%s, %i) is %s', (day, n, expected) => {
    expect(addDays(day, n)).toBe(expected);
  });

  it.each([
    ['2026-03-07', true],
    ['2026-3-07', false],
    ['2026-03-7', false],
    ['26-03-07', false],
    ['2026-03-07 ', false],
    ['Today', false],
  ])('isDayText(%j) is %s', (text, expected) => {
    expect(isDayText(text)).toBe(expected);
  });

  it.each([
    ['isOverdue', isOverdue, undefined, false],
    ['isOverdue', isOverdue, '', false],
    ['isOverdue', isOverdue, '2026-03-07', true],
    ['isOverdue', isOverdue, D, false],
    ['isScheduledByToday', isScheduledByToday, undefined, false],
    ['isScheduledByToday', isScheduledByToday, 'Today', true],
    ['isScheduledByToday', isScheduledByToday, D, true],
    ['isScheduledByToday', isScheduledByToday, '2026-03-01', true],
    ['isScheduledByToday', isScheduledByToday, '2026-03-09', false],
    ['isAfterToday', isAfterToday, 'Today', false],
    ['isAfterToday', isAfterToday, D, false],
    ['isAfterToday', isAfterToday, '2026-03-09', true],
    ['isAfterToday', isAfterToday, '', false],
  ] as const)('%s(%j) is %s', (_name, fn, value, expected) => {
    expect(fn(value, D)).toBe(expected);
  });

  it.each([
    [0, '12:00 AM'],
    [1, '12:30 AM'],
    [19, '9:30 AM'],
    [24, '12:00 PM'],
    [26, '1:00 PM'],
    [47, '11:30 PM'],
  ])('slot %i reads %s', (slot, label) => {
    expect(slotLabel(slot)).toBe(label);
  });
});

describe('formatted dates', () => {
  afterEach(resetSystemLocale);

  it('adds the year only outside the current year', () => {
    setSystemLocale('en-US');
    expect(shortDate('2026-03-07', D)).toBe('Mar 7');
    expect(shortDate('2027-01-02', D)).toBe('Jan 2, 2027');
  });

  it('keeps formatting with the default locale when the shell reports a tag Intl rejects', () => {
    setSystemLocale('en_GB@rg=nlzzzz');
    expect(() => shortDate('2026-03-07', D)).not.toThrow();
    expect(shortDate('2026-03-07', D)).toBe(new Date(2026, 2, 7, 12).toLocaleDateString(undefined, { month: 'short', day: 'numeric' }));
  });

  it('joins the hover lines that apply', () => {
    setSystemLocale('en-US');
    const task = makeTask({
      when: 'Today',
      deadline: '2026-03-01',
      notes: 'call first',
      checklist: [
        { id: 'c1', text: 'a', done: true },
        { id: 'c2', text: 'b', done: false },
      ],
    });
    expect(taskHoverText(task, true, D)).toBe('When: Today\nOverdue: Mar 1\nChecklist: 1/2\nNotes: call first');
    expect(taskHoverText(makeTask({ deadline: '2026-04-01' }), false, D)).toBe('Deadline: Apr 1');
    expect(taskHoverText(makeTask(), false, D)).toBe('');
  });
});

describe('stored dates that are no calendar day', () => {
  afterEach(resetSystemLocale);

  // Dates are opaque text in the store: whatever a CSV import or an older build left there is
  // shown as it is stored, never thrown on. The schedule groups still compare the text as text,
  // so an impossible day before today reads as past.
  const cases = [
    { stored: 'Someday', groupAsWhen: 'Someday', groupAsDeadline: 'Someday' },
    { stored: 'next week', groupAsWhen: 'next week', groupAsDeadline: 'next week' },
    { stored: '2026-13-45', groupAsWhen: '2026-13-45', groupAsDeadline: '2026-13-45' },
    { stored: '2026-02-30', groupAsWhen: 'Today', groupAsDeadline: 'Overdue' },
    { stored: '2026-12-15T10:30:00Z', groupAsWhen: '2026-12-15T10:30:00Z', groupAsDeadline: '2026-12-15T10:30:00Z' },
    { stored: '0000-00-00', groupAsWhen: 'Today', groupAsDeadline: 'Overdue' },
  ];

  it.each(cases)('$stored is shown as stored by every formatter', ({ stored, groupAsWhen, groupAsDeadline }) => {
    setSystemLocale('en-US');
    expect(calendarDay(stored)).toBeUndefined();
    expect(shortDate(stored, D)).toBe(stored);
    expect(taskHoverText(makeTask({ when: stored, deadline: stored }), false, D)).toBe(`When: ${stored}\nDeadline: ${stored}`);
    expect(scheduleGroupLabel(makeTask({ when: stored }), D)).toBe(groupAsWhen);
    expect(scheduleGroupLabel(makeTask({ deadline: stored }), D)).toBe(groupAsDeadline);
  });

  it('treats an empty text as no date at all', () => {
    expect(calendarDay('')).toBeUndefined();
    expect(shortDate('', D)).toBe('');
    expect(taskHoverText(makeTask({ when: '', deadline: '' }), false, D)).toBe('');
    expect(scheduleGroupLabel(makeTask({ when: '', deadline: '' }), D)).toBe('Someday');
  });

  it('still reads real days, leap days included, and gives their month as the group', () => {
    setSystemLocale('en-US');
    expect(calendarDay('2028-02-29')?.getDate()).toBe(29);
    expect(shortDate('2028-02-29', D)).toBe('Feb 29, 2028');
    expect(scheduleGroupLabel(makeTask({ when: '2026-06-10' }), D)).toBe('June');
  });
});
