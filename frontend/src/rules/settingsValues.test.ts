import { describe, expect, it } from 'vitest';
import { defaultPreferences } from '../prefs/prefs';
import { endHoursAfter, hourLabel, settingsChanged, settingsValuesFrom, toggledFilter, withStartHour, type SettingsValues } from './settingsValues';

describe('hour labels', () => {
  it.each([
    [0, '12:00 AM'],
    [9, '9:00 AM'],
    [12, '12:00 PM'],
    [13, '1:00 PM'],
    [23, '11:00 PM'],
  ])('hour %s reads %s', (hour, label) => {
    expect(hourLabel(hour)).toBe(label);
  });
});

describe('start and end hours', () => {
  it('with the end at 17, a start of 20 moves the end to 21', () => {
    expect(withStartHour(20, 17)).toEqual({ tbStartHour: 20, tbEndHour: 21 });
  });
  it('a start equal to the end moves it too; an earlier start keeps it', () => {
    expect(withStartHour(17, 17)).toEqual({ tbStartHour: 17, tbEndHour: 18 });
    expect(withStartHour(8, 17)).toEqual({ tbStartHour: 8, tbEndHour: 17 });
  });
  it('offers the end hours above the start up to 23', () => {
    expect(endHoursAfter(20)).toEqual([21, 22, 23]);
    expect(endHoursAfter(22)).toEqual([23]);
  });
});

describe('settingsChanged', () => {
  const p = defaultPreferences();
  const opened: SettingsValues = { ...settingsValuesFrom(p, 'slate'), uiScale: 1 };

  it.each([
    ['nothing changed', {}, 1, false],
    ['equal copies of the display objects', { cardDisplay: { ...p.cardDisplay } }, 1, false],
    ['one display toggle', { tbDisplay: { ...p.tbDisplay, showTags: !p.tbDisplay.showTags } }, 1, true],
    ['only the dock badge mode', { badgeCount: 'overdue' as const }, 1, true],
    ['only the Inbox colour', { inboxColor: 'teal' }, 1, true],
    ['the previewed scale against the one in force at opening', { uiScale: 1.2 }, 1, true],
    ['a scale back where it was', { uiScale: 1.2 }, 1.2, false],
  ])('%s', (_label, change, openedScale, expected) => {
    expect(settingsChanged({ ...opened, uiScale: openedScale }, { ...opened, ...change }, openedScale)).toBe(expected);
  });
});

describe('toggledFilter', () => {
  it('appends a checked filter at the end and removes an unchecked one', () => {
    expect(toggledFilter(['today', 'anytime'], 'someday', true)).toEqual(['today', 'anytime', 'someday']);
    expect(toggledFilter(['today', 'anytime', 'someday'], 'anytime', false)).toEqual(['today', 'someday']);
    expect(toggledFilter(['today'], 'today', true)).toEqual(['today']);
  });
});
