import type { ColorName, TaskStatus } from './types';

export const colorHex: Record<ColorName, string> = {
  slate: '#9c9c9c',
  amber: '#f5b34c',
  teal: '#40e0cf',
  violet: '#b07cff',
  cobalt: '#6c8bff',
  emerald: '#b7ea39',
};

/** Order of the colour choices of the area, project and Inbox pickers. */
export const areaColorCycle: readonly ColorName[] = ['amber', 'cobalt', 'emerald', 'teal', 'violet', 'slate'];

/** Colours handed to new tags in turn. */
export const tagPalette: readonly string[] = ['#ff6b5c', '#f5b34c', '#f36c3a', '#40e0cf', '#b7ea39', '#b07cff', '#6c8bff', '#ff8bcc'];

export const statusLabels: Record<TaskStatus, string> = {
  open: 'Open',
  in_progress: 'In Progress',
  paused: 'Paused',
  completed: 'Completed',
  cancelled: 'Cancelled',
};

export const statusColors: Record<TaskStatus, string> = {
  open: '#6f747a',
  in_progress: '#4db2a8',
  paused: '#f2a65a',
  completed: '#4db2a8',
  cancelled: '#d65a4a',
};

/** The hex colour of a colour name; slate for names the table does not know. */
export function colorOf(name: string | undefined): string {
  return (name !== undefined && (colorHex as Record<string, string>)[name]) || colorHex.slate;
}

/** The focus filters of the sidebar, in the order it lists them. */
export const focusFilterKeys = ['today', 'upcoming', 'anytime', 'someday', 'in_progress', 'logbook', 'overdue'] as const;
export type FocusFilter = (typeof focusFilterKeys)[number];

export function isFocusFilter(value: unknown): value is FocusFilter {
  return typeof value === 'string' && (focusFilterKeys as readonly string[]).includes(value);
}

/** What the application badge may count. */
export const badgeModes = ['off', 'today', 'inbox', 'today+inbox', 'overdue', 'today+overdue'] as const;
export type BadgeMode = (typeof badgeModes)[number];
