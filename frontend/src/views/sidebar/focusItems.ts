import type { FocusFilter } from '../../model/tables';

/** How the sidebar draws a focus filter; which ones it lists is the sidebar derivation's. */
export interface FocusItem {
  icon: string;
  label: string;
  help: string;
  /** Reachable with Tab and chosen with Enter or Space. */
  focusable: boolean;
}

export const focusItems: Record<FocusFilter, FocusItem> = {
  today: { icon: '★', label: 'Today', help: 'Tasks scheduled for today.', focusable: false },
  upcoming: { icon: '▷', label: 'Upcoming', help: 'Tasks scheduled for or due in the future.', focusable: false },
  anytime: { icon: '◆', label: 'Anytime', help: 'All open and in-progress tasks across every project.', focusable: false },
  someday: { icon: '▪', label: 'Someday', help: 'Tasks with no deadline, for future consideration.', focusable: false },
  in_progress: { icon: '▶', label: 'In Progress', help: 'Tasks currently in progress or paused.', focusable: false },
  logbook: { icon: '☑', label: 'Logbook', help: 'Completed and cancelled tasks.', focusable: true },
  overdue: { icon: '⚠', label: 'Overdue', help: 'Tasks past their deadline.', focusable: true },
};
