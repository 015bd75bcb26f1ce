// The keyboard-shortcuts list: the keys come from the key table and the texts from the action
// registry, so the list cannot show a key the table does not act on or a text the actions lack.
import { shownKeysOf } from './keyTable';
import { actionNamed, type ActionName } from './registry';

export interface Shortcut {
  keys: string[];
  description: string;
}

export interface ShortcutGroup {
  label: string;
  shortcuts: Shortcut[];
}

/** A row of one action, or of a pair of actions shown as one line under their own text. */
type ShortcutRow = ActionName | { actions: readonly ActionName[]; description: string };

const layout: readonly { label: string; rows: readonly ShortcutRow[] }[] = [
  { label: 'Views', rows: ['cycleView', 'showTaskView', 'showTimelineView', 'showTimeboxView', 'toggleSidebar', 'toggleInbox'] },
  { label: 'Create', rows: ['showNewTaskPanel', 'showNewProjectPanel', 'showNewAreaPanel'] },
  {
    label: 'Edit',
    rows: [
      'undo',
      'redo',
      'moveTaskToToday',
      { actions: ['nudgeTaskEarlier', 'nudgeTaskLater'], description: 'Nudge task ±1 day (Timeline)' },
      'deleteSelection',
    ],
  },
  { label: 'Status', rows: ['startTask', 'pauseTask', 'completeTask', 'cancelTask', 'reopenTask'] },
  {
    label: 'Move',
    rows: [
      { actions: ['selectPreviousSidebarItem', 'selectNextSidebarItem'], description: 'Previous / next sidebar item' },
      { actions: ['goToPreviousTask', 'goToNextTask'], description: 'Previous / next task' },
      { actions: ['goToLeftColumn', 'goToRightColumn'], description: 'Task in the column to the left / right' },
    ],
  },
  { label: 'Zoom', rows: ['zoomIn', 'zoomOut', 'zoomReset'] },
  { label: 'Other', rows: ['focusSearch', 'toggleShortcuts', 'dismiss'] },
];

/** The keys of an action's first shortcut in the key table. */
const keysOf = (name: ActionName): string[] => [...(shownKeysOf(name)[0] ?? [])];

function shortcutOf(row: ShortcutRow): Shortcut {
  if (typeof row === 'string') return { keys: keysOf(row), description: actionNamed(row).label };
  return { keys: row.actions.flatMap(keysOf), description: row.description };
}

export const shortcutGroups: readonly ShortcutGroup[] = layout.map((group) => ({ label: group.label, shortcuts: group.rows.map(shortcutOf) }));
