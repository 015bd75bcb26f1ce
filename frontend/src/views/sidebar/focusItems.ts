import type { FocusFilter } from '../../rules/focus';

export interface FocusItem {
  key: FocusFilter;
  icon: string;
  label: string;
  help: string;
  /** Reachable with Tab and chosen with Enter or Space. */
  focusable: boolean;
}

export const focusItems: readonly FocusItem[] = [
  { key: 'today', icon: '★', label: 'Today', help: 'Tasks scheduled for today.', focusable: false },
  { key: 'upcoming', icon: '▷', label: 'Upcoming', help: 'Tasks scheduled for or due in the future.', focusable: false },
  { key: 'anytime', icon: '◆', label: 'Anytime', help: 'All open and in-progress tasks across every project.', focusable: false },
  { key: 'someday', icon: '▪', label: 'Someday', help: 'Tasks with no deadline, for future consideration.', focusable: false },
  { key: 'in_progress', icon: '▶', label: 'In Progress', help: 'Tasks currently in progress or paused.', focusable: false },
  { key: 'logbook', icon: '☑', label: 'Logbook', help: 'Completed and cancelled tasks.', focusable: true },
  { key: 'overdue', icon: '⚠', label: 'Overdue', help: 'Tasks past their deadline.', focusable: true },
];

/** The focus items the sidebar lists: those the preference names, in table order, Overdue only while there is one. */
export function shownFocusItems(visible: readonly FocusFilter[], overdueCount: number): FocusItem[] {
  return focusItems.filter((item) => visible.includes(item.key) && (item.key !== 'overdue' || overdueCount > 0));
}
