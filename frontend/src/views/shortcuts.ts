/** The list the keyboard shortcuts dialog shows; what the keys do lives with the key handler. */
export interface Shortcut {
  keys: string[];
  description: string;
}

export interface ShortcutGroup {
  label: string;
  shortcuts: Shortcut[];
}

export const shortcutGroups: readonly ShortcutGroup[] = [
  {
    label: 'Views',
    shortcuts: [
      { keys: ['Tab'], description: 'Cycle views' },
      { keys: ['⌘', '1'], description: 'Task View' },
      { keys: ['⌘', '2'], description: 'Timeline View' },
      { keys: ['⌘', '3'], description: 'Timebox View' },
      { keys: ['⌘', '\\'], description: 'Toggle sidebar' },
      { keys: ['⌘', '⇧', 'I'], description: 'Toggle inbox' },
    ],
  },
  {
    label: 'Create',
    shortcuts: [
      { keys: ['⌘', 'N'], description: 'New task' },
      { keys: ['⌘', '⇧', 'N'], description: 'New project' },
      { keys: ['⌘', '⌥', 'N'], description: 'New area' },
    ],
  },
  {
    label: 'Edit',
    shortcuts: [
      { keys: ['⌘', 'Z'], description: 'Undo' },
      { keys: ['⌘', '⇧', 'Z'], description: 'Redo' },
      { keys: ['⌘', 'T'], description: 'Move task to Today' },
      { keys: ['←', '→'], description: 'Nudge task ±1 day (Timeline)' },
    ],
  },
  {
    label: 'Status',
    shortcuts: [
      { keys: ['S'], description: 'Start (In Progress)' },
      { keys: ['P'], description: 'Pause' },
      { keys: ['C'], description: 'Complete' },
      { keys: ['X'], description: 'Cancel' },
      { keys: ['O'], description: 'Reopen' },
    ],
  },
  {
    label: 'Zoom',
    shortcuts: [
      { keys: ['⌘', '+'], description: 'Zoom in' },
      { keys: ['⌘', '–'], description: 'Zoom out' },
      { keys: ['⌘', '0'], description: 'Reset zoom' },
    ],
  },
  {
    label: 'Other',
    shortcuts: [
      { keys: ['⌘', 'F'], description: 'Search' },
      { keys: ['⌘', '⇧', '?'], description: 'Keyboard shortcuts' },
      { keys: ['Esc'], description: 'Close panel / dismiss' },
    ],
  },
];
