// The window's keys as one ordered table: the first row whose condition holds acts and ends the
// handling. Rows that "fall through" for some keys simply do not hold for them, so a later row
// gets its chance. Conditions read only the key and a snapshot of the page taken at that key.
import type { View } from '../prefs/prefs';
import type { ActionName } from './registry';

/** What the handler needs of a keyboard event. */
export interface KeyInput {
  key: string;
  /**
   * `KeyboardEvent.code`, for keys whose `key` depends on the layout (the backslash) or on the
   * web view: WebKitGTK reports Shift+Tab (ISO_Left_Tab) as key "Unidentified", code "Tab".
   */
  code: string;
  ctrl: boolean;
  meta: boolean;
  shift: boolean;
  alt: boolean;
  /** The event's target takes typed text: a text field, a text area or an editable element. */
  typing: boolean;
  /** The event's target is a select, whose arrow and letter keys choose among its options. */
  choosing: boolean;
  /** The event's target lies in a form of the detail panel, where Tab walks its fields. */
  inForm: boolean;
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
  /** A dialog that holds the keyboard is shown: the window's rows do not act behind it. */
  dialogOpen: boolean;
}

/** The keys a shortcut is pressed with, as the shortcuts dialog shows them. */
export const CTRL = 'Ctrl';
export const SHIFT = 'Shift';
export const ALT = 'Alt';

/** One shortcut the dialog lists: the keys as a user presses them and the action they run. */
export interface ShownKeys {
  keys: readonly string[];
  action: ActionName;
}

/** The status letters, each with the registry action that sets its status. */
const statusLetters: readonly { letter: string; action: ActionName }[] = [
  { letter: 'c', action: 'completeTask' },
  { letter: 'x', action: 'cancelTask' },
  { letter: 's', action: 'startTask' },
  { letter: 'p', action: 'pauseTask' },
  { letter: 'o', action: 'reopenTask' },
];
const statusActionOf = (k: KeyInput) => statusLetters.find((s) => s.letter === k.key.toLowerCase())?.action;

export interface KeyRow {
  holds: (key: KeyInput, state: KeyState) => boolean;
  /** The registry action to run, which may depend on the key (the status letter, the arrow's direction). */
  action: (key: KeyInput, state: KeyState) => ActionName;
  /**
   * Whether the key's default is prevented. Rows whose action decides for itself say "action":
   * the default is prevented only when the action was enabled (nothing to move to, nothing prevented).
   */
  prevent: boolean | 'action';
  /** What the shortcuts dialog lists for the row; rows without it are not listed. */
  shown?: readonly ShownKeys[];
}

const command = (k: KeyInput) => k.ctrl || k.meta;
const plain = (k: KeyInput) => !k.typing && !k.choosing && !command(k);
const isTab = (k: KeyInput) => k.key === 'Tab' || k.code === 'Tab';
const browser = (s: KeyState) => !s.desktop;
const arrowStep = (k: KeyInput): 1 | -1 => (k.key === 'ArrowDown' || k.key === 'ArrowRight' ? 1 : -1);
const isUpDown = (k: KeyInput) => k.key === 'ArrowUp' || k.key === 'ArrowDown';
const isLeftRight = (k: KeyInput) => k.key === 'ArrowLeft' || k.key === 'ArrowRight';

const fixed = (name: ActionName) => (): ActionName => name;
const shows = (action: ActionName, ...keys: string[]): ShownKeys => ({ keys, action });
const stepped =
  (earlier: ActionName, later: ActionName) =>
  (k: KeyInput): ActionName =>
    arrowStep(k) === 1 ? later : earlier;

export const keyTable: readonly KeyRow[] = [
  {
    holds: (k, s) => browser(s) && command(k) && (k.key === '=' || k.key === '+'),
    action: fixed('zoomIn'),
    prevent: true,
    shown: [shows('zoomIn', CTRL, '+')],
  },
  {
    holds: (k, s) => browser(s) && command(k) && k.key === '-',
    action: fixed('zoomOut'),
    prevent: true,
    shown: [shows('zoomOut', CTRL, '−')],
  },
  {
    holds: (k, s) => browser(s) && command(k) && k.key === '0',
    action: fixed('zoomReset'),
    prevent: true,
    shown: [shows('zoomReset', CTRL, '0')],
  },
  // In a form of the panel Tab walks its fields; anywhere else it switches the view.
  { holds: (k) => isTab(k) && !k.inForm, action: fixed('cycleView'), prevent: true, shown: [shows('cycleView', 'Tab')] },
  // A real Ctrl+Shift+Z arrives as "Z": the case of the letter says nothing, Shift does.
  {
    holds: (k) => command(k) && k.key.toLowerCase() === 'z' && !k.shift && !k.typing,
    action: fixed('undo'),
    prevent: true,
    shown: [shows('undo', CTRL, 'Z')],
  },
  {
    holds: (k) => command(k) && k.key.toLowerCase() === 'z' && k.shift && !k.typing,
    action: fixed('redo'),
    prevent: true,
    shown: [shows('redo', CTRL, SHIFT, 'Z')],
  },
  { holds: (k) => command(k) && k.key === 'f', action: fixed('focusSearch'), prevent: true, shown: [shows('focusSearch', CTRL, 'F')] },
  { holds: (k) => k.key === 'Escape', action: fixed('dismiss'), prevent: false, shown: [shows('dismiss', 'Esc')] },
  // Falls through unless there is something to delete; the action finds the task or the block.
  {
    holds: (k, s) => (k.key === 'Delete' || k.key === 'Backspace') && !k.typing && (s.taskOpen || s.freeBlockSelected),
    action: fixed('deleteSelection'),
    prevent: true,
    shown: [shows('deleteSelection', 'Delete')],
  },
  {
    holds: (k, s) => plain(k) && s.taskOpen && statusActionOf(k) !== undefined,
    action: (k) => statusActionOf(k)!,
    prevent: false,
    shown: statusLetters.map(({ letter, action }) => shows(action, letter.toUpperCase())),
  },
  {
    holds: (k, s) => plain(k) && isLeftRight(k) && s.view === 'timeline' && s.taskOpen,
    action: stepped('nudgeTaskEarlier', 'nudgeTaskLater'),
    prevent: true,
    shown: [shows('nudgeTaskEarlier', '←'), shows('nudgeTaskLater', '→')],
  },
  {
    holds: (k, s) => plain(k) && isUpDown(k) && s.panelType !== 'task',
    action: stepped('selectPreviousSidebarItem', 'selectNextSidebarItem'),
    prevent: 'action',
    shown: [shows('selectPreviousSidebarItem', '↑'), shows('selectNextSidebarItem', '↓')],
  },
  {
    holds: (k, s) => plain(k) && isUpDown(k) && s.taskOpen,
    action: stepped('goToPreviousTask', 'goToNextTask'),
    prevent: 'action',
    shown: [shows('goToPreviousTask', '↑'), shows('goToNextTask', '↓')],
  },
  {
    holds: (k, s) => plain(k) && isLeftRight(k) && s.view === 'task' && s.taskOpen,
    action: stepped('goToLeftColumn', 'goToRightColumn'),
    prevent: 'action',
    shown: [shows('goToLeftColumn', '←'), shows('goToRightColumn', '→')],
  },
  {
    holds: (k, s) => browser(s) && command(k) && !k.shift && !k.alt && k.key === 'n',
    action: fixed('showNewTaskPanel'),
    prevent: true,
    shown: [shows('showNewTaskPanel', CTRL, 'N')],
  },
  {
    holds: (k, s) => browser(s) && command(k) && k.shift && !k.alt && k.key === 'N',
    action: fixed('showNewProjectPanel'),
    prevent: true,
    shown: [shows('showNewProjectPanel', CTRL, SHIFT, 'N')],
  },
  // "˜" is what Option+N types on a Mac keyboard.
  {
    holds: (k, s) => browser(s) && command(k) && k.alt && (k.key === 'n' || k.key === 'N' || k.key === '˜'),
    action: fixed('showNewAreaPanel'),
    prevent: true,
    shown: [shows('showNewAreaPanel', CTRL, ALT, 'N')],
  },
  {
    holds: (k, s) => browser(s) && command(k) && (k.key === '\\' || k.code === 'Backslash'),
    action: fixed('toggleSidebar'),
    prevent: true,
    shown: [shows('toggleSidebar', CTRL, '\\')],
  },
  {
    holds: (k, s) => browser(s) && command(k) && k.shift && (k.key === 'I' || k.key === 'i'),
    action: fixed('toggleInbox'),
    prevent: true,
    shown: [shows('toggleInbox', CTRL, SHIFT, 'I')],
  },
  {
    holds: (k) => command(k) && k.shift && (k.key === '?' || k.key === '/'),
    action: fixed('toggleShortcuts'),
    prevent: true,
    shown: [shows('toggleShortcuts', CTRL, SHIFT, '?')],
  },
  {
    holds: (k) => command(k) && k.key === 't',
    action: fixed('moveTaskToToday'),
    prevent: true,
    shown: [shows('moveTaskToToday', CTRL, 'T')],
  },
  { holds: (k) => plain(k) && k.key === '1', action: fixed('showTaskView'), prevent: false, shown: [shows('showTaskView', '1')] },
  {
    holds: (k, s) => plain(k) && k.key === '2' && !s.hideTimelineView,
    action: fixed('showTimelineView'),
    prevent: false,
    shown: [shows('showTimelineView', '2')],
  },
  {
    holds: (k, s) => plain(k) && k.key === '3' && !s.hideTimeboxView,
    action: fixed('showTimeboxView'),
    prevent: false,
    shown: [shows('showTimeboxView', '3')],
  },
  // Edit › Select All and its key: the focused text field's text, never the whole page.
  { holds: (k) => command(k) && k.key.toLowerCase() === 'a' && !k.typing, action: fixed('selectAll'), prevent: true },
];

/**
 * The keys while a dialog holds the keyboard (a question, the CSV import, About, the shortcuts,
 * the first-run question): Tab and Shift+Tab go round its own controls and Escape cancels it;
 * every other key is left to the focused control, and nothing acts behind the dialog.
 */
export const dialogKeyTable: readonly KeyRow[] = [
  { holds: (k) => isTab(k) && !k.shift, action: fixed('focusNextInDialog'), prevent: true },
  { holds: (k) => isTab(k) && k.shift, action: fixed('focusPreviousInDialog'), prevent: true },
  { holds: (k) => k.key === 'Escape', action: fixed('dismiss'), prevent: true },
  { holds: (k) => command(k) && k.key.toLowerCase() === 'a' && !k.typing, action: fixed('selectAll'), prevent: true },
];

/** The first row of the table that holds for this key, or nothing. */
export function matchKey(key: KeyInput, state: KeyState): KeyRow | undefined {
  return (state.dialogOpen ? dialogKeyTable : keyTable).find((row) => row.holds(key, state));
}

/** The shortcuts the key table lists for an action, in the table's order. */
export function shownKeysOf(action: ActionName): readonly (readonly string[])[] {
  return keyTable
    .flatMap((row) => row.shown ?? [])
    .filter((shown) => shown.action === action)
    .map((shown) => shown.keys);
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
