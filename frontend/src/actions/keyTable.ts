// The window's keys as one ordered table: the first row whose condition holds acts and ends the
// handling. Rows that "fall through" for some keys simply do not hold for them, so a later row
// gets its chance. Conditions read only the key and a snapshot of the page taken at that key.
import type { TaskStatus } from '../model/types';
import type { View } from '../prefs/prefs';

/** What the handler needs of a keyboard event. */
export interface KeyInput {
  key: string;
  /** `KeyboardEvent.code`, for keys whose `key` depends on the layout (the backslash). */
  code: string;
  ctrl: boolean;
  meta: boolean;
  shift: boolean;
  alt: boolean;
  /** The event's target is an input, a text area, a select or an editable element. */
  typing: boolean;
}

/** The page as the key table sees it at the moment of one key. */
export interface KeyState {
  /** Inside the desktop shell, whose native menu owns the accelerators of the browser-only rows. */
  desktop: boolean;
  view: View;
  panelType: 'none' | 'task' | 'project' | 'area' | 'tags' | 'focusSettings' | 'appSettings';
  /** The open panel is a task panel with an id (not a new task). */
  taskOpen: boolean;
  hideTimelineView: boolean;
  hideTimeboxView: boolean;
  /** A free time block is selected in the day planner. */
  freeBlockSelected: boolean;
}

/** An action of the registry with the argument this row gives it. */
export type KeyAction =
  | { name: 'zoomInStep' | 'zoomOutStep' | 'zoomReset' }
  | { name: 'nextView' | 'undo' | 'redo' | 'focusSearch' | 'escape' | 'deleteSelection' }
  | { name: 'setTaskStatus'; status: TaskStatus }
  | { name: 'nudgeTask'; days: 1 | -1 }
  | { name: 'moveSidebarSelection' | 'moveToTask' | 'moveToColumn'; step: 1 | -1 }
  | { name: 'showNewTask' | 'showNewProject' | 'showNewArea' }
  | { name: 'toggleSidebar' | 'toggleInbox' | 'toggleShortcuts' | 'setTaskWhenToday' }
  | { name: 'showView'; view: View };

export interface KeyRow {
  /** The row's place in the table, from 1; tests and the shortcuts list refer to it. */
  row: number;
  holds: (key: KeyInput, state: KeyState) => boolean;
  /** The action to run, which may depend on the key (the status letter, the arrow's direction). */
  action: (key: KeyInput, state: KeyState) => KeyAction;
  /**
   * Whether the key's default is prevented before the action runs. Rows whose action decides
   * for itself (nothing to move to means nothing prevented) say "action".
   */
  prevent: boolean | 'action';
}

const command = (k: KeyInput) => k.ctrl || k.meta;
const plain = (k: KeyInput) => !k.typing && !command(k);
const browser = (s: KeyState) => !s.desktop;
const arrowStep = (k: KeyInput): 1 | -1 => (k.key === 'ArrowDown' || k.key === 'ArrowRight' ? 1 : -1);
const isUpDown = (k: KeyInput) => k.key === 'ArrowUp' || k.key === 'ArrowDown';
const isLeftRight = (k: KeyInput) => k.key === 'ArrowLeft' || k.key === 'ArrowRight';

/** The status each letter gives the open task, upper or lower case alike. */
export const statusKeys: Readonly<Record<string, TaskStatus>> = {
  c: 'completed',
  x: 'cancelled',
  s: 'in_progress',
  p: 'paused',
  o: 'open',
};

const fixed = (action: KeyAction) => (): KeyAction => action;

export const keyTable: readonly KeyRow[] = [
  {
    row: 1,
    holds: (k, s) => browser(s) && command(k) && (k.key === '=' || k.key === '+'),
    action: fixed({ name: 'zoomInStep' }),
    prevent: true,
  },
  {
    row: 2,
    holds: (k, s) => browser(s) && command(k) && k.key === '-',
    action: fixed({ name: 'zoomOutStep' }),
    prevent: true,
  },
  {
    row: 3,
    holds: (k, s) => browser(s) && command(k) && k.key === '0',
    action: fixed({ name: 'zoomReset' }),
    prevent: true,
  },
  { row: 4, holds: (k) => k.key === 'Tab', action: fixed({ name: 'nextView' }), prevent: true },
  // A real Ctrl+Shift+Z arrives as "Z": the case of the letter says nothing, Shift does.
  {
    row: 5,
    holds: (k) => command(k) && k.key.toLowerCase() === 'z' && !k.shift && !k.typing,
    action: fixed({ name: 'undo' }),
    prevent: true,
  },
  {
    row: 6,
    holds: (k) => command(k) && k.key.toLowerCase() === 'z' && k.shift && !k.typing,
    action: fixed({ name: 'redo' }),
    prevent: true,
  },
  { row: 7, holds: (k) => command(k) && k.key === 'f', action: fixed({ name: 'focusSearch' }), prevent: true },
  { row: 8, holds: (k) => k.key === 'Escape', action: fixed({ name: 'escape' }), prevent: false },
  // Falls through unless there is something to delete; the action finds the task or the block.
  {
    row: 9,
    holds: (k, s) => (k.key === 'Delete' || k.key === 'Backspace') && !k.typing && (s.taskOpen || s.freeBlockSelected),
    action: fixed({ name: 'deleteSelection' }),
    prevent: true,
  },
  {
    row: 10,
    holds: (k, s) => plain(k) && s.taskOpen && k.key.toLowerCase() in statusKeys,
    action: (k) => ({ name: 'setTaskStatus', status: statusKeys[k.key.toLowerCase()]! }),
    prevent: false,
  },
  {
    row: 11,
    holds: (k, s) => plain(k) && isLeftRight(k) && s.view === 'timeline' && s.taskOpen,
    action: (k) => ({ name: 'nudgeTask', days: arrowStep(k) }),
    prevent: true,
  },
  {
    row: 12,
    holds: (k, s) => plain(k) && isUpDown(k) && s.panelType !== 'task',
    action: (k) => ({ name: 'moveSidebarSelection', step: arrowStep(k) }),
    prevent: 'action',
  },
  {
    row: 13,
    holds: (k, s) => plain(k) && isUpDown(k) && s.taskOpen,
    action: (k) => ({ name: 'moveToTask', step: arrowStep(k) }),
    prevent: 'action',
  },
  {
    row: 14,
    holds: (k, s) => plain(k) && isLeftRight(k) && s.view === 'task' && s.taskOpen,
    action: (k) => ({ name: 'moveToColumn', step: arrowStep(k) }),
    prevent: 'action',
  },
  {
    row: 15,
    holds: (k, s) => browser(s) && command(k) && !k.shift && !k.alt && k.key === 'n',
    action: fixed({ name: 'showNewTask' }),
    prevent: true,
  },
  {
    row: 16,
    holds: (k, s) => browser(s) && command(k) && k.shift && !k.alt && k.key === 'N',
    action: fixed({ name: 'showNewProject' }),
    prevent: true,
  },
  // "˜" is what Option+N types on a Mac keyboard.
  {
    row: 17,
    holds: (k, s) => browser(s) && command(k) && k.alt && (k.key === 'n' || k.key === 'N' || k.key === '˜'),
    action: fixed({ name: 'showNewArea' }),
    prevent: true,
  },
  {
    row: 18,
    holds: (k, s) => browser(s) && command(k) && (k.key === '\\' || k.code === 'Backslash'),
    action: fixed({ name: 'toggleSidebar' }),
    prevent: true,
  },
  {
    row: 19,
    holds: (k, s) => browser(s) && command(k) && k.shift && (k.key === 'I' || k.key === 'i'),
    action: fixed({ name: 'toggleInbox' }),
    prevent: true,
  },
  {
    row: 20,
    holds: (k) => command(k) && k.shift && (k.key === '?' || k.key === '/'),
    action: fixed({ name: 'toggleShortcuts' }),
    prevent: true,
  },
  { row: 21, holds: (k) => command(k) && k.key === 't', action: fixed({ name: 'setTaskWhenToday' }), prevent: true },
  { row: 22, holds: (k) => plain(k) && k.key === '1', action: fixed({ name: 'showView', view: 'task' }), prevent: false },
  {
    row: 23,
    holds: (k, s) => plain(k) && k.key === '2' && !s.hideTimelineView,
    action: fixed({ name: 'showView', view: 'timeline' }),
    prevent: false,
  },
  {
    row: 24,
    holds: (k, s) => plain(k) && k.key === '3' && !s.hideTimeboxView,
    action: fixed({ name: 'showView', view: 'timebox' }),
    prevent: false,
  },
];

/** The first row of the table that holds for this key, or nothing. */
export function matchKey(key: KeyInput, state: KeyState): KeyRow | undefined {
  return keyTable.find((row) => row.holds(key, state));
}
