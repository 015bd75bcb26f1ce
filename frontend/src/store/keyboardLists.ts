// The orders the arrow keys walk: the sidebar's entries and each view's tasks, derived from the
// same lists the views draw.
import { searchTimebox, timeboxTasks, timelineRows } from '../rules/lists';
import { sidebarEntries } from '../rules/sidebar';
import { selectFilter, selectLookups, selectSidebarLists, selectTaskBoard } from './derived';
import { selector } from './selector';
import type { PageState } from './state';

export const selectSidebarEntries = selector((s: PageState) => [selectSidebarLists(s)] as const, sidebarEntries);

/** The Task View's non-empty columns on screen, left to right, each its task ids in display order. */
export const selectTaskColumnIds = selector(
  (s: PageState) => [selectTaskBoard(s)] as const,
  (board) => board.columns.map((c) => c.taskIds),
);

const selectTimelineTaskIds = selector(
  (s: PageState) =>
    [s.entities.areas, selectLookups(s), selectFilter(s), s.navigation.search, s.prefs.hideInbox, s.prefs.tlCollapsedProjects] as const,
  (areas, lookups, filter, search, hideInbox, collapsedProjects) =>
    timelineRows({ areas, lookups, filter, search, hideInbox, collapsedProjects }).flatMap((row) => (row.kind === 'task' ? [row.task.id] : [])),
);

const selectTimeboxTaskIds = selector(
  (s: PageState) => [s.entities.tasks, s.navigation.focus, s.navigation.tagFilter, s.session.currentDay, s.navigation.search] as const,
  (tasks, focus, tag, today, search) => searchTimebox(timeboxTasks(tasks, focus, tag, today), search).map((t) => t.id),
);

/** The task lists of the shown view: the Task View's columns, or the one list of the timeline or the timebox. */
export function viewTaskLists(s: PageState): readonly (readonly string[])[] {
  switch (s.navigation.view) {
    case 'task':
      return selectTaskColumnIds(s);
    case 'timeline':
      return [selectTimelineTaskIds(s)];
    case 'timebox':
      return [selectTimeboxTaskIds(s)];
  }
}
