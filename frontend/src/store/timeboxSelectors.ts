// The day planner's derived values, each recomputed only when what it reads changes: the grid,
// the planner day and its blocks, what the grid draws, the summary and the drop preview.
import type { Task } from '../model/types';
import { listRuns, type ListRuns } from '../rules/timebox/listRuns';
import { searchTimebox, timeboxTasks, updateTimeboxTasks } from '../rules/timebox/taskList';
import { freeStandingBlocks, scheduledTaskCount, shownTaskBlocks } from '../rules/timebox/dayBlocks';
import { dropPreview, type PlannerDrag } from '../rules/timebox/drops';
import { dayBlocks, plannerDay, visibleBlocks } from '../rules/timebox/plannerDay';
import { gridOf, slotHeightFor } from '../rules/timebox/slots';
import { timeboxSummary } from '../rules/timebox/summary';
import { selectLookups } from './derived';
import { selector, stepSelector } from './selector';
import type { PageState } from './state';
import { changesBetween } from './taskSteps';

/** Slots are drawn this high until the schedule area has been measured. */
export const DEFAULT_SLOT_HEIGHT = 48;

export const selectGrid = selector((s: PageState) => [s.prefs.tbStartHour, s.prefs.tbEndHour] as const, gridOf);

export const selectSlotHeight = selector(
  (s: PageState) => [s.timebox.scheduleHeight, selectGrid(s)] as const,
  (height, grid) => (height === null ? DEFAULT_SLOT_HEIGHT : slotHeightFor(height, grid)),
);

export const selectPlannerDay = selector((s: PageState) => [s.entities.timeBlocks, s.session.currentDay] as const, plannerDay);

/** The blocks on the planner day's grid: the ones every move, resize and drop is checked against. */
export const selectVisibleBlocks = selector((s: PageState) => [s.entities.timeBlocks, selectPlannerDay(s)] as const, visibleBlocks);

export const selectDayBlocks = selector((s: PageState) => [s.entities.timeBlocks, selectPlannerDay(s)] as const, dayBlocks);

/** The timebox task list before the search: what the summary counts. */
export const selectTimeboxTasks = stepSelector(
  (s: PageState) => [s.entities.tasks, s.navigation.focus, s.navigation.tagFilter, s.session.currentDay] as const,
  ([tasks, focus, tag, today], last): readonly Task[] => {
    const sameReading = last && last.inputs[1] === focus && last.inputs[2] === tag && last.inputs[3] === today;
    const changes = sameReading ? changesBetween(last.inputs[0], tasks) : undefined;
    return changes ? updateTimeboxTasks(last!.result, tasks, changes, focus, tag, today) : timeboxTasks(tasks, focus, tag, today);
  },
);

/** The list beside the grid, the search applied. */
export const selectTimeboxList = selector((s: PageState) => [selectTimeboxTasks(s), s.navigation.search] as const, searchTimebox);

/** That list in the runs of cards it is drawn in, stepped from the runs made last. */
export const selectTimeboxListRuns = stepSelector(
  (s: PageState) => [selectTimeboxList(s), s.session.currentDay] as const,
  ([tasks, today], last): ListRuns => listRuns(tasks, today, last?.result),
);

export const selectShownTaskBlocks = selector(
  (s: PageState) => [selectDayBlocks(s), selectLookups(s).taskById, s.navigation.tagFilter, s.navigation.search] as const,
  shownTaskBlocks,
);

export const selectFreeStandingBlocks = selector(
  (s: PageState) => [selectVisibleBlocks(s), selectLookups(s).taskById, s.navigation.search] as const,
  freeStandingBlocks,
);

export const selectScheduledTasks = selector((s: PageState) => [selectDayBlocks(s), selectLookups(s).taskById] as const, scheduledTaskCount);

export const selectTimeboxSummary = selector(
  (s: PageState) => [selectTimeboxTasks(s).length, selectScheduledTasks(s), selectVisibleBlocks(s), selectGrid(s)] as const,
  timeboxSummary,
);

/** The drop preview of `drag`, which the page's drag state holds, at the grid index the drag is over. */
export const selectDropPreview = selector(
  (s: PageState, drag: PlannerDrag | null) => [selectVisibleBlocks(s), selectGrid(s), s.timebox.dropIndex, drag] as const,
  (visible, grid, index, drag) => (index === null || drag === null ? null : dropPreview(visible, grid, index, drag)),
);

/**
 * Whether a free block is selected, which Escape clears and Delete or Backspace deletes. A
 * selection whose block is gone (an undone create) selects nothing, so the key falls through.
 */
export const freeBlockSelected = (s: PageState) => {
  const id = s.timebox.selectedFreeBlockId;
  return id !== null && s.entities.timeBlocks.some((b) => b.id === id);
};
