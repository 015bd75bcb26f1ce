// The orders the arrow keys walk: the sidebar's entries and each view's tasks, read from the same
// selectors the views draw from.
import { sidebarEntries } from '../rules/sidebar';
import { selectSidebarLists, selectTaskBoard, timelineTaskOrder } from './derived';
import { selector } from './selector';
import type { PageState } from './state';
import { selectTimeboxList } from './timeboxSelectors';

export const selectSidebarEntries = selector((s: PageState) => [selectSidebarLists(s)] as const, sidebarEntries);

/** The Task View's non-empty columns on screen, left to right, each its task ids in display order. */
export const selectTaskColumnIds = selector(
  (s: PageState) => [selectTaskBoard(s)] as const,
  (board) => board.columns.map((c) => c.taskIds),
);

const selectTimeboxTaskIds = selector(
  (s: PageState) => [selectTimeboxList(s)] as const,
  (tasks) => tasks.map((t) => t.id),
);

/** The task lists of the shown view: the Task View's columns, or the one list of the timeline or the timebox. */
export function viewTaskLists(s: PageState): readonly (readonly string[])[] {
  switch (s.navigation.view) {
    case 'task':
      return selectTaskColumnIds(s);
    case 'timeline':
      return [timelineTaskOrder(s)];
    case 'timebox':
      return [selectTimeboxTaskIds(s)];
  }
}
