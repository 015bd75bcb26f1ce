// The keyboard-shortcuts list, derived from the action registry: a row shows its actions' keys
// and label, so the list cannot name a key or a text the actions do not have.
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
  { label: 'Create', rows: ['newTask', 'newProject', 'newArea'] },
  {
    label: 'Edit',
    rows: ['undo', 'redo', 'moveTaskToToday', { actions: ['nudgeTaskEarlier', 'nudgeTaskLater'], description: 'Nudge task ±1 day (Timeline)' }],
  },
  { label: 'Status', rows: ['startTask', 'pauseTask', 'completeTask', 'cancelTask', 'reopenTask'] },
  { label: 'Zoom', rows: ['zoomIn', 'zoomOut', 'zoomReset'] },
  { label: 'Other', rows: ['focusSearch', 'toggleShortcuts', 'dismiss'] },
];

function shortcutOf(row: ShortcutRow): Shortcut {
  if (typeof row === 'string') {
    const record = actionNamed(row);
    return { keys: [...(record.keys ?? [])], description: record.label };
  }
  return { keys: row.actions.flatMap((name) => actionNamed(name).keys ?? []), description: row.description };
}

export const shortcutGroups: readonly ShortcutGroup[] = layout.map((group) => ({ label: group.label, shortcuts: group.rows.map(shortcutOf) }));
