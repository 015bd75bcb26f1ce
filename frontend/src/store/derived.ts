// The page's derived lists, each computed once per change of what it reads. Views take them
// through `usePageState` or a view's model hook, never computing them again themselves.
// A task change replaces one task object, so what reads the tasks is brought up to date from the
// tasks that changed, and per-project results are kept for every project whose list is unchanged.
import { INBOX_AREA_ID, type Task } from '../model/types';
import {
  badgeCount,
  dayFigures,
  type DayFigures,
  focusCounts,
  openTaskCount,
  type FocusCounts,
  tagCounts,
  updateBadgeCount,
  updateDayFigures,
  updateFocusCounts,
  updateTagCounts,
} from '../rules/counts';
import { passesFilter, type FilterInput } from '../rules/focus';
import { anyTaskPasses, areaGroups, columnTaskIds, orderedProjects, taskViewBoard, visibleProjects } from '../rules/board';
import { buildLookups, type Lookups, updateLookups } from '../rules/lookups';
import { sameSidebarLists, sidebarLists, type SidebarLists } from '../rules/sidebar';
import { daysBetween, dayTally, rangeEnds, updateDayTally, type DayRange, type DayTally } from '../rules/timeline/dayRange';
import { shownTasks, timelineRows, type TimelineRow } from '../rules/timeline/rowList';
import { taskRowIds } from '../rules/timeline/taskOrder';
import { perList, selector, stepSelector } from './selector';
import { changesBetween } from './taskSteps';
import type { PageState } from './state';

export const selectLookups = stepSelector(
  ({ entities: e }: PageState) => [e.areas, e.projects, e.tasks, e.tags] as const,
  (next, last): Lookups => {
    const [areas, projects, tasks, tags] = next;
    const [lastAreas, lastProjects, lastTasks, lastTags] = last?.inputs ?? [];
    const changes = last && areas === lastAreas && projects === lastProjects && tags === lastTags ? changesBetween(lastTasks!, tasks) : undefined;
    return changes ? updateLookups(last!.result, tasks, changes) : buildLookups(areas, projects, tasks, tags);
  },
);

const columnOf = perList(columnTaskIds);
const anyPasses = perList(anyTaskPasses);
const openCount = perList(openTaskCount);

export const selectFilter = selector(
  (s: PageState) =>
    [
      s.navigation.focus,
      s.navigation.tagFilter,
      s.navigation.selectedProjectId,
      s.navigation.selectedAreaId,
      s.session.currentDay,
      selectLookups(s).projectById,
    ] as const,
  (focus, tag, projectId, areaId, today, projectById): FilterInput => ({
    focus,
    tag,
    projectId,
    areaId,
    today,
    areaOfProject: (id) => projectById.get(id)?.areaId,
  }),
);

export const selectOrderedProjects = selector((s: PageState) => [s.entities.projects, s.prefs.columnOrder] as const, orderedProjects);

export const selectAreaGroups = selector(
  (s: PageState) => [selectLookups(s), selectOrderedProjects(s)] as const,
  (lookups, ordered) => areaGroups(lookups.listedAreas, ordered),
);

export const selectVisibleProjects = selector(
  (s: PageState) => [selectLookups(s), s.entities.projects, selectFilter(s), s.prefs.hideEmptyColumns] as const,
  (lookups, projects, filter, hideEmptyColumns) => visibleProjects(lookups, projects, filter, hideEmptyColumns, anyPasses),
);

export const selectFocusCounts = stepSelector(
  (s: PageState) => [s.entities.tasks, s.session.currentDay] as const,
  ([tasks, today], last): FocusCounts => {
    const changes = last && last.inputs[1] === today ? changesBetween(last.inputs[0], tasks) : undefined;
    return changes ? updateFocusCounts(last!.result, changes, today) : focusCounts(tasks, today);
  },
);

export const selectTagCounts = stepSelector(
  (s: PageState) => [s.entities.tasks] as const,
  ([tasks], last): ReadonlyMap<string, number> => {
    const changes = last && changesBetween(last.inputs[0], tasks);
    return changes ? updateTagCounts(last!.result, changes) : tagCounts(tasks);
  },
);

/** Read by every card: it changes only with the tag list, so a task change draws no other card. */
export const selectTagColors = selector(
  (s: PageState) => [s.entities.tags] as const,
  (tags) => new Map(tags.map((t) => [t.label, t.color])),
);

export const selectTaskBoard = selector(
  (s: PageState) =>
    [
      selectLookups(s),
      selectOrderedProjects(s),
      selectAreaGroups(s),
      selectVisibleProjects(s),
      selectFilter(s),
      s.navigation.search,
      s.prefs.hideInbox,
      s.prefs.groupByArea,
    ] as const,
  (lookups, ordered, groups, visible, filter, search, hideInbox, groupByArea) =>
    taskViewBoard({ lookups, ordered, groups, visible, filter, search, hideInbox, groupByArea, columnOf }),
);

// The sidebar's inputs include the lookups, which every task change replaces: lists that come out
// the same keep their object, so the sidebar is not drawn again for a change it does not show.
export const selectSidebarLists = stepSelector(
  (s: PageState) =>
    [
      s.prefs.visibleFocusFilters,
      selectFocusCounts(s).overdue,
      s.prefs.focusCollapsed,
      s.prefs.tagFilterCollapsed,
      s.prefs.projectsCollapsed,
      s.prefs.sidebarCollapsedAreas,
      s.entities.tags,
      selectLookups(s),
    ] as const,
  ([visibleFocusFilters, overdueCount, focusCollapsed, tagFilterCollapsed, projectsCollapsed, collapsedAreas, tags, lookups], last): SidebarLists => {
    const lists = sidebarLists({
      visibleFocusFilters,
      overdueCount,
      focusCollapsed,
      tagFilterCollapsed,
      projectsCollapsed,
      collapsedAreas,
      tags,
      lookups,
      openCount,
    });
    return last && sameSidebarLists(last.result, lists) ? last.result : lists;
  },
);

/** The id of the task the open panel shows, if it shows one: the task the views mark as selected. */
export const selectOpenTaskId = (s: PageState): string | undefined => (s.shown.panel.type === 'task' ? s.shown.panel.id : undefined);

/** The task the open panel names, if it names one the client copy holds. */
export const selectPanelTask = (s: PageState) => {
  const id = selectOpenTaskId(s);
  return id === undefined ? undefined : selectLookups(s).taskById.get(id);
};

export const selectDayFigures = stepSelector(
  (s: PageState) => [s.entities.tasks, s.session.currentDay] as const,
  ([tasks, today], last): DayFigures => {
    const changes = last && last.inputs[1] === today ? changesBetween(last.inputs[0], tasks) : undefined;
    return changes ? updateDayFigures(last!.result, changes, today) : dayFigures(tasks, today);
  },
);

/** The desktop badge's figure for the chosen mode; 0 clears it. */
export const selectBadgeCount = stepSelector(
  (s: PageState) => [s.entities.tasks, s.prefs.badgeCount, s.session.currentDay] as const,
  ([tasks, mode, today], last): number => {
    const changes = last && last.inputs[1] === mode && last.inputs[2] === today ? changesBetween(last.inputs[0], tasks) : undefined;
    return changes ? updateBadgeCount(last!.result, changes, mode, today) : badgeCount(tasks, mode, today);
  },
);

/** The timeline's counted days of the tasks that pass the filter (the search does not apply), and the days they make. */
const selectTimelineDayRange = stepSelector(
  (s: PageState) => [s.entities.tasks, selectFilter(s), s.session.currentDay] as const,
  ([tasks, filter, today], last): { tally: DayTally; first: string; last: string; range: DayRange } => {
    const changes = last && last.inputs[1] === filter && last.inputs[2] === today ? changesBetween(last.inputs[0], tasks) : undefined;
    const passing = (list: readonly Task[]) => list.filter((t) => passesFilter(t, filter));
    const tally = changes
      ? updateDayTally(last!.result.tally, passing(changes.removed), passing(changes.added), today)
      : dayTally(passing(tasks), today);
    const ends = rangeEnds(tally, today);
    // The same days keep their object, so the grid and its header are not drawn again.
    const same = last && last.result.first === ends.first && last.result.last === ends.last;
    return { tally, ...ends, range: same ? last.result.range : daysBetween(ends.first, ends.last) };
  },
);

export const selectTimelineDays = (s: PageState): DayRange => selectTimelineDayRange(s).range;

const shownOf = perList(shownTasks);

export const selectTimelineRows = stepSelector(
  (s: PageState) =>
    [s.entities.areas, selectLookups(s), selectFilter(s), s.navigation.search, s.prefs.hideInbox, s.prefs.tlCollapsedProjects] as const,
  ([areas, lookups, filter, search, hideInbox, collapsedProjects], last): readonly TimelineRow[] =>
    timelineRows({ areas, lookups, filter, search, hideInbox, collapsedProjects, shownOf, previous: last?.result }),
);

/** The ids of the timeline's task rows top to bottom: the order the arrow keys walk there. */
export const timelineTaskOrder = selector((s: PageState) => [selectTimelineRows(s)] as const, taskRowIds);

/** Read by every timeline row: it changes only with the projects, so a task change draws no other row. */
export const selectProjectById = selector(
  (s: PageState) => [s.entities.projects] as const,
  (projects) => new Map(projects.map((p) => [p.id, p])),
);

export const selectInboxArea = selector(
  (s: PageState) => [s.entities.areas] as const,
  (areas) => areas.find((a) => a.id === INBOX_AREA_ID),
);
