// The task context menu as data: each item says when it is shown and what it does to the task.
// The menu component draws the shown items in order and runs their change, submenu or delete.
import type { Task, TaskPatch } from '../model/types';

export interface HoverText {
  title: string;
  body: string;
}

export type ContextMenuItem =
  | { kind: 'change'; label: string; hover: HoverText; shown: (task: Task) => boolean; patch: TaskPatch }
  | { kind: 'separator' }
  | { kind: 'projects'; label: string; hover: HoverText }
  | { kind: 'delete'; label: string; hover: HoverText };

const change = (label: string, body: string, shown: (task: Task) => boolean, patch: TaskPatch, title = label): ContextMenuItem => ({
  kind: 'change',
  label,
  hover: { title, body },
  shown,
  patch,
});

export const contextMenuTable: readonly ContextMenuItem[] = [
  change('Remove from Today', 'Unschedule this task from today.', (t) => t.when === 'Today', { when: null }),
  change('Move to Today', 'Schedule this task for today.', (t) => t.when !== 'Today', { when: 'Today' }),
  { kind: 'separator' },
  change('Start', 'Mark this task as in progress.', (t) => t.status === 'open' || t.status === 'cancelled', {
    status: 'in_progress',
  }),
  change('Pause', 'Pause this task.', (t) => t.status === 'in_progress', { status: 'paused' }),
  change('Resume', 'Resume working on this task.', (t) => t.status === 'paused', { status: 'in_progress' }),
  change('Complete', 'Mark this task as done.', (t) => t.status !== 'completed', { status: 'completed' }),
  change('Cancel', 'Cancel this task.', (t) => t.status !== 'cancelled', { status: 'cancelled' }),
  change('Reopen', 'Set this task back to open status.', (t) => t.status === 'completed' || t.status === 'cancelled', {
    status: 'open',
  }),
  { kind: 'separator' },
  { kind: 'projects', label: 'Move to Project ▸', hover: { title: 'Move to Project', body: 'Reassign this task to a different project.' } },
  { kind: 'separator' },
  { kind: 'delete', label: 'Delete', hover: { title: 'Delete', body: 'Permanently delete this task.' } },
];

/** The items the menu shows for a task, in order. */
export function contextMenuItems(task: Task): ContextMenuItem[] {
  return contextMenuTable.filter((item) => item.kind !== 'change' || item.shown(task));
}

export const CONTEXT_MENU_WIDTH = 200;
export const CONTEXT_MENU_HEIGHT = 300;

/** Where the menu opens: at the pointer, but never closer than its size to the right and bottom edges. */
export function contextMenuPosition(x: number, y: number, window: { width: number; height: number }): { left: number; top: number } {
  return { left: Math.min(x, window.width - CONTEXT_MENU_WIDTH), top: Math.min(y, window.height - CONTEXT_MENU_HEIGHT) };
}

/** The item the arrow keys move the focus to, wrapping around at both ends. */
export function wrappedIndex(current: number, step: 1 | -1, count: number): number {
  if (count === 0) return -1;
  if (current < 0) return step === 1 ? 0 : count - 1;
  return (current + step + count) % count;
}
