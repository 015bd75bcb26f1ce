// The labels and hover texts of the settings panels' controls.
import type { DisplayToggles } from '../../prefs/prefs';
import type { SettingsValues } from '../../rules/settingsValues';
import type { BadgeMode } from '../../model/tables';
import type { FocusFilter } from '../../model/tables';

export type DisplayKind = 'cardDisplay' | 'tlDisplay' | 'tbDisplay';

/**
 * Each display toggle: its label and its description on the Task, Timeline and Timebox tabs.
 * `statusMarks` shows the status marks after the label; the pause mark is drawn, not typed, as
 * the base fonts have no glyph for it.
 */
export const displayToggleTexts: readonly { key: keyof DisplayToggles; label: string; statusMarks?: true; help: Record<DisplayKind, string> }[] = [
  {
    key: 'showDueDate',
    label: 'Due Date',
    help: {
      cardDisplay: 'Show deadline dates on task cards.',
      tlDisplay: 'Show deadline dates on timeline blocks.',
      tbDisplay: 'Show deadline dates on timebox task cards.',
    },
  },
  {
    key: 'showWhenDate',
    label: 'When Date',
    help: {
      cardDisplay: 'Show the When date on task cards.',
      tlDisplay: 'Show the When date on timeline blocks.',
      tbDisplay: 'Show the When date on timebox task cards.',
    },
  },
  {
    key: 'showTags',
    label: 'Tags',
    help: {
      cardDisplay: 'Show tag badges on task cards.',
      tlDisplay: 'Show tag badges on timeline blocks.',
      tbDisplay: 'Show tag badges on timebox task cards.',
    },
  },
  {
    key: 'showChecklist',
    label: 'Checklist Progress',
    help: {
      cardDisplay: 'Show checklist progress counts on task cards.',
      tlDisplay: 'Show checklist progress on timeline blocks.',
      tbDisplay: 'Show checklist progress on timebox task cards.',
    },
  },
  {
    key: 'showNotesIndicator',
    label: 'Notes Indicator (*)',
    help: {
      cardDisplay: 'Show a notes indicator on cards that have notes.',
      tlDisplay: 'Show a notes indicator on blocks that have notes.',
      tbDisplay: 'Show a notes indicator on timebox cards that have notes.',
    },
  },
  {
    key: 'showStatusLabel',
    label: 'Status Label',
    statusMarks: true,
    help: {
      cardDisplay: 'Show a Done label on completed task cards.',
      tlDisplay: 'Show status indicators on timeline blocks.',
      tbDisplay: 'Show status indicators on timebox task cards.',
    },
  },
];

export const themeOptions = [
  { value: 'light', label: 'Light' },
  { value: 'dark', label: 'Dark' },
  { value: 'auto', label: 'Auto (System)' },
] as const;

export const badgeOptions: readonly { value: BadgeMode; label: string }[] = [
  { value: 'off', label: 'Off' },
  { value: 'today', label: 'Today' },
  { value: 'inbox', label: 'Inbox' },
  { value: 'today+inbox', label: 'Today + Inbox' },
  { value: 'overdue', label: 'Overdue' },
  { value: 'today+overdue', label: 'Today + Overdue' },
];

/** The focus filters as Focus Settings lists them, in their fixed order. */
export const focusFilterRows: readonly { key: FocusFilter; icon: string; label: string }[] = [
  { key: 'today', icon: '★', label: 'Today' },
  { key: 'upcoming', icon: '▷', label: 'Upcoming' },
  { key: 'anytime', icon: '◆', label: 'Anytime' },
  { key: 'someday', icon: '▪', label: 'Someday' },
  { key: 'in_progress', icon: '▶', label: 'In Progress' },
  { key: 'logbook', icon: '☑', label: 'Logbook' },
  { key: 'overdue', icon: '⚠', label: 'Overdue' },
];

type BooleanSetting = { [K in keyof SettingsValues]: SettingsValues[K] extends boolean ? K : never }[keyof SettingsValues];

/** A checkbox of one boolean preference; `title` is the hover title when it is not the label. */
export interface BooleanToggle {
  key: BooleanSetting;
  label: string;
  help: string;
  title?: string;
}

export const groupingToggles: readonly BooleanToggle[] = [
  { key: 'groupByArea', label: 'Group by Area', help: 'Organize columns under their parent area headers.' },
  { key: 'hideEmptyColumns', label: 'Hide Empty Columns', help: 'Hide project columns that have no visible tasks.' },
];

export const timelineVisibilityToggles: readonly BooleanToggle[] = [
  { key: 'hideTimelineView', label: 'Hide Timeline View', help: 'Remove Timeline from the view switcher and Tab cycling.' },
];

export const timeboxVisibilityToggles: readonly BooleanToggle[] = [
  { key: 'hideTimeboxView', label: 'Hide Timebox View', help: 'Remove Timebox from the view switcher and Tab cycling.' },
  {
    key: 'tbClearDaily',
    label: 'Clear schedule daily',
    title: 'Clear timebox schedule daily',
    help: 'Automatically clear scheduled task blocks at the start of each day. Standalone time blocks are not affected.',
  },
];
