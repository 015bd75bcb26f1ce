// The rules of the settings panels that do not depend on how they are drawn: the hour labels,
// the start/end hour coupling, what counts as a change, and the focus filter checkboxes.
import type { BadgeMode } from '../model/tables';
import type { FocusFilter } from '../model/tables';
import type { DisplayToggles, Preferences, Theme } from '../prefs/prefs';

/** "12:00 AM" for 0, "9:00 AM" for 9, "12:00 PM" for 12, "11:00 PM" for 23. */
export function hourLabel(hour: number): string {
  return `${hour % 12 === 0 ? 12 : hour % 12}:00 ${hour < 12 ? 'AM' : 'PM'}`;
}

/** Hours the Start Hour may take, and the End Hours above a chosen start. */
export const startHours: readonly number[] = Array.from({ length: 23 }, (_, h) => h);
export function endHoursAfter(start: number): number[] {
  return Array.from({ length: 23 - start }, (_, i) => start + 1 + i);
}

/** A start at or past the end pushes the end to the hour after it. */
export function withStartHour(start: number, end: number): { tbStartHour: number; tbEndHour: number } {
  return { tbStartHour: start, tbEndHour: start >= end ? start + 1 : end };
}

/** The values the Settings panel edits, as one record. */
export interface SettingsValues {
  cardDisplay: DisplayToggles;
  tlDisplay: DisplayToggles;
  tbDisplay: DisplayToggles;
  tbStartHour: number;
  tbEndHour: number;
  groupByArea: boolean;
  hideEmptyColumns: boolean;
  theme: Theme;
  uiScale: number;
  hideTimelineView: boolean;
  hideTimeboxView: boolean;
  tbClearDaily: boolean;
  badgeCount: BadgeMode;
  inboxColor: string;
}

/** The panel's values as the preferences and the Inbox's colour hold them. */
export function settingsValuesFrom(p: Preferences, inboxColor: string): SettingsValues {
  return {
    cardDisplay: p.cardDisplay,
    tlDisplay: p.tlDisplay,
    tbDisplay: p.tbDisplay,
    tbStartHour: p.tbStartHour,
    tbEndHour: p.tbEndHour,
    groupByArea: p.groupByArea,
    hideEmptyColumns: p.hideEmptyColumns,
    theme: p.theme,
    uiScale: p.uiScale,
    hideTimelineView: p.hideTimelineView,
    hideTimeboxView: p.hideTimeboxView,
    tbClearDaily: p.tbClearDaily,
    badgeCount: p.badgeCount,
    inboxColor,
  };
}

/**
 * Whether the working values differ from those the panel opened with; the scale is compared
 * with the scale in force when it opened, since the preview changes the live one.
 */
export function settingsChanged(opened: SettingsValues, working: SettingsValues, openedScale: number): boolean {
  return (Object.keys(working) as (keyof SettingsValues)[]).some((key) => {
    if (key === 'uiScale') return working.uiScale !== openedScale;
    const a = opened[key];
    const b = working[key];
    return typeof a === 'object' ? JSON.stringify(a) !== JSON.stringify(b) : a !== b;
  });
}

/** Checking a filter appends it; unchecking removes it; the order of the rest is kept. */
export function toggledFilter(list: readonly FocusFilter[], filter: FocusFilter, checked: boolean): FocusFilter[] {
  const without = list.filter((f) => f !== filter);
  return checked ? [...without, filter] : without;
}
