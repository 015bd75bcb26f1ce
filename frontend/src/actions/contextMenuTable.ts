// The task context menu as data: each item says when it is shown and which registry action it
// runs on the menu's task. The menu component draws the shown items in order.
import type { Task } from '../model/types';
import type { ActionName } from './registry';

export interface HoverText {
  title: string;
  body: string;
}

export type ContextMenuItem =
  | { kind: 'action'; label: string; hover: HoverText; shown: (task: Task) => boolean; action: ActionName }
  | { kind: 'separator' }
  /** The submenu of projects; each runs `action` aimed at its project. */
  | { kind: 'projects'; label: string; hover: HoverText; action: ActionName };

const item = (label: string, body: string, shown: (task: Task) => boolean, action: ActionName): ContextMenuItem => ({
  kind: 'action',
  label,
  hover: { title: label, body },
  shown,
  action,
});
const always = () => true;

export const contextMenuTable: readonly ContextMenuItem[] = [
  item('Remove from Today', 'Unschedule this task from today.', (t) => t.when === 'Today', 'removeTaskFromToday'),
  item('Move to Today', 'Schedule this task for today.', (t) => t.when !== 'Today', 'moveTaskToToday'),
  { kind: 'separator' },
  item('Start', 'Mark this task as in progress.', (t) => t.status === 'open' || t.status === 'cancelled', 'startTask'),
  item('Pause', 'Pause this task.', (t) => t.status === 'in_progress', 'pauseTask'),
  item('Resume', 'Resume working on this task.', (t) => t.status === 'paused', 'startTask'),
  item('Complete', 'Mark this task as done.', (t) => t.status !== 'completed', 'completeTask'),
  item('Cancel', 'Cancel this task.', (t) => t.status !== 'cancelled', 'cancelTask'),
  item('Reopen', 'Set this task back to open status.', (t) => t.status === 'completed' || t.status === 'cancelled', 'reopenTask'),
  { kind: 'separator' },
  {
    kind: 'projects',
    label: 'Move to Project ▸',
    hover: { title: 'Move to Project', body: 'Reassign this task to a different project.' },
    action: 'moveTaskToProject',
  },
  { kind: 'separator' },
  item('Delete', 'Permanently delete this task.', always, 'deleteTask'),
];

/** The items the menu shows for a task, in order. */
export function contextMenuItems(task: Task): ContextMenuItem[] {
  return contextMenuTable.filter((entry) => entry.kind !== 'action' || entry.shown(task));
}

export const CONTEXT_MENU_WIDTH = 200;
export const CONTEXT_MENU_HEIGHT = 300;

/** Where the menu opens: at the pointer, but never closer than its size to the right and bottom edges. */
export function contextMenuPosition(x: number, y: number, window: { width: number; height: number }): { left: number; top: number } {
  return { left: Math.min(x, window.width - CONTEXT_MENU_WIDTH), top: Math.min(y, window.height - CONTEXT_MENU_HEIGHT) };
}

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/**
 * Where the submenu goes beside its item: to the right, or to the left where the window has no
 * room for it on the right; level with the item, or raised by as much as it would reach below
 * the window (never above the window's top). `raise` is in pixels upwards from the item's top.
 */
export function submenuPlacement(item: Box, submenu: { width: number; height: number }, window: { width: number; height: number }) {
  const side: 'right' | 'left' = item.left + item.width + submenu.width <= window.width ? 'right' : 'left';
  const below = item.top + submenu.height - window.height;
  const raise = Math.max(0, Math.min(below, item.top));
  return { side, raise };
}

/** The item the arrow keys move the focus to, wrapping around at both ends. */
export function wrappedIndex(current: number, step: 1 | -1, count: number): number {
  if (count === 0) return -1;
  if (current < 0) return step === 1 ? 0 : count - 1;
  return (current + step + count) % count;
}
