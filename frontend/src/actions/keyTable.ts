// The window's keys as one ordered table: the first row whose condition holds acts and ends the
// handling. Rows that "fall through" for some keys simply do not hold for them, so a later row
// gets its chance. Conditions read only the key and a snapshot of the page taken at that key.
import type { View } from '../prefs/prefs';
import type { ActionName } from './registry';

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

/** The status letters, each the name of the registry action that sets its status. */
const statusActionByLetter: Readonly<Record<string, ActionName>> = {
  c: 'completeTask',
  x: 'cancelTask',
  s: 'startTask',
  p: 'pauseTask',
  o: 'reopenTask',
};

export interface KeyRow {
  /** The row's place in the table, from 1; tests and the shortcuts list refer to it. */
  row: number;
  holds: (key: KeyInput, state: KeyState) => boolean;
  /** The registry action to run, which may depend on the key (the status letter, the arrow's direction). */
  action: (key: KeyInput, state: KeyState) => ActionName;
  /**
   * Whether the key's default is prevented. Rows whose action decides for itself say "action":
   * the default is prevented only when the action was enabled (nothing to move to, nothing prevented).
   */
  prevent: boolean | 'action';
}

const command = (k: KeyInput) => k.ctrl || k.meta;
const plain = (k: KeyInput) => !k.typing && !command(k);
const browser = (s: KeyState) => !s.desktop;
const arrowStep = (k: KeyInput): 1 | -1 => (k.key === 'ArrowDown' || k.key === 'ArrowRight' ? 1 : -1);
const isUpDown = (k: KeyInput) => k.key === 'ArrowUp' || k.key === 'ArrowDown';
const isLeftRight = (k: KeyInput) => k.key === 'ArrowLeft' || k.key === 'ArrowRight';

const fixed = (name: ActionName) => (): ActionName => name;
const stepped =
  (earlier: ActionName, later: ActionName) =>
  (k: KeyInput): ActionName =>
    arrowStep(k) === 1 ? later : earlier;

export const keyTable: readonly KeyRow[] = [
  {
    row: 1,
    holds: (k, s) => browser(s) && command(k) && (k.key === '=' || k.key === '+'),
    action: fixed('zoomIn'),
    prevent: true,
  },
  {
    row: 2,
    holds: (k, s) => browser(s) && command(k) && k.key === '-',
    action: fixed('zoomOut'),
    prevent: true,
  },
  {
    row: 3,
    holds: (k, s) => browser(s) && command(k) && k.key === '0',
    action: fixed('zoomReset'),
    prevent: true,
  },
  { row: 4, holds: (k) => k.key === 'Tab', action: fixed('cycleView'), prevent: true },
  // A real Ctrl+Shift+Z arrives as "Z": the case of the letter says nothing, Shift does.
  {
    row: 5,
    holds: (k) => command(k) && k.key.toLowerCase() === 'z' && !k.shift && !k.typing,
    action: fixed('undo'),
    prevent: true,
  },
  {
    row: 6,
    holds: (k) => command(k) && k.key.toLowerCase() === 'z' && k.shift && !k.typing,
    action: fixed('redo'),
    prevent: true,
  },
  { row: 7, holds: (k) => command(k) && k.key === 'f', action: fixed('focusSearch'), prevent: true },
  { row: 8, holds: (k) => k.key === 'Escape', action: fixed('dismiss'), prevent: false },
  // Falls through unless there is something to delete; the action finds the task or the block.
  {
    row: 9,
    holds: (k, s) => (k.key === 'Delete' || k.key === 'Backspace') && !k.typing && (s.taskOpen || s.freeBlockSelected),
    action: fixed('deleteSelection'),
    prevent: true,
  },
  {
    row: 10,
    holds: (k, s) => plain(k) && s.taskOpen && Object.hasOwn(statusActionByLetter, k.key.toLowerCase()),
    action: (k) => statusActionByLetter[k.key.toLowerCase()]!,
    prevent: false,
  },
  {
    row: 11,
    holds: (k, s) => plain(k) && isLeftRight(k) && s.view === 'timeline' && s.taskOpen,
    action: stepped('nudgeTaskEarlier', 'nudgeTaskLater'),
    prevent: true,
  },
  {
    row: 12,
    holds: (k, s) => plain(k) && isUpDown(k) && s.panelType !== 'task',
    action: stepped('selectPreviousSidebarItem', 'selectNextSidebarItem'),
    prevent: 'action',
  },
  {
    row: 13,
    holds: (k, s) => plain(k) && isUpDown(k) && s.taskOpen,
    action: stepped('goToPreviousTask', 'goToNextTask'),
    prevent: 'action',
  },
  {
    row: 14,
    holds: (k, s) => plain(k) && isLeftRight(k) && s.view === 'task' && s.taskOpen,
    action: stepped('goToLeftColumn', 'goToRightColumn'),
    prevent: 'action',
  },
  {
    row: 15,
    holds: (k, s) => browser(s) && command(k) && !k.shift && !k.alt && k.key === 'n',
    action: fixed('showNewTaskPanel'),
    prevent: true,
  },
  {
    row: 16,
    holds: (k, s) => browser(s) && command(k) && k.shift && !k.alt && k.key === 'N',
    action: fixed('showNewProjectPanel'),
    prevent: true,
  },
  // "˜" is what Option+N types on a Mac keyboard.
  {
    row: 17,
    holds: (k, s) => browser(s) && command(k) && k.alt && (k.key === 'n' || k.key === 'N' || k.key === '˜'),
    action: fixed('showNewAreaPanel'),
    prevent: true,
  },
  {
    row: 18,
    holds: (k, s) => browser(s) && command(k) && (k.key === '\\' || k.code === 'Backslash'),
    action: fixed('toggleSidebar'),
    prevent: true,
  },
  {
    row: 19,
    holds: (k, s) => browser(s) && command(k) && k.shift && (k.key === 'I' || k.key === 'i'),
    action: fixed('toggleInbox'),
    prevent: true,
  },
  {
    row: 20,
    holds: (k) => command(k) && k.shift && (k.key === '?' || k.key === '/'),
    action: fixed('toggleShortcuts'),
    prevent: true,
  },
  { row: 21, holds: (k) => command(k) && k.key === 't', action: fixed('moveTaskToToday'), prevent: true },
  { row: 22, holds: (k) => plain(k) && k.key === '1', action: fixed('showTaskView'), prevent: false },
  {
    row: 23,
    holds: (k, s) => plain(k) && k.key === '2' && !s.hideTimelineView,
    action: fixed('showTimelineView'),
    prevent: false,
  },
  {
    row: 24,
    holds: (k, s) => plain(k) && k.key === '3' && !s.hideTimeboxView,
    action: fixed('showTimeboxView'),
    prevent: false,
  },
];

/** The first row of the table that holds for this key, or nothing. */
export function matchKey(key: KeyInput, state: KeyState): KeyRow | undefined {
  return keyTable.find((row) => row.holds(key, state));
}

/**
 * Inside the shell a text field has no undo of its own for Command+Z: the web view leaves the key
 * to the application, whose menu gives it to the page. The page then asks the field's editor to
 * undo ("undo") or redo ("redo") the typing. Nothing outside the shell or outside a field.
 */
export function fieldEditingCommand(key: KeyInput, state: KeyState): 'undo' | 'redo' | undefined {
  if (!state.desktop || !key.typing || !command(key) || key.key.toLowerCase() !== 'z') return undefined;
  return key.shift ? 'redo' : 'undo';
}
