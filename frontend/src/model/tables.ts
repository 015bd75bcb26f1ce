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
