// The derived lists, memoised on exactly the state they read. The view-specific ones are
// computed only while their view is shown, so a change to one task rebuilds no hidden view.
import { useMemo } from 'react';
import { dayFigures, focusCounts, tagCounts } from '../rules/counts';
import type { FilterInput } from '../rules/focus';
import {
  areaGroups,
  buildLookups,
  orderedProjects,
  searchTimebox,
  sidebarNavigation,
  taskViewColumns,
  timeboxTasks,
  timelineRows,
  visibleProjects,
} from '../rules/lists';
import type { PageState } from './state';

export function useDerived(state: PageState) {
  const { areas, projects, tasks, tags, prefs, currentDay: today, view, search } = state;

  const lookups = useMemo(() => buildLookups(areas, projects, tasks, tags), [areas, projects, tasks, tags]);
  const filter = useMemo<FilterInput>(
    () => ({
      focus: state.focus,
      tag: state.tagFilter,
      projectId: state.selectedProjectId,
      areaId: state.selectedAreaId,
      today,
      areaOfProject: (id) => lookups.projectById.get(id)?.areaId,
    }),
    [state.focus, state.tagFilter, state.selectedProjectId, state.selectedAreaId, today, lookups],
  );
  const ordered = useMemo(() => orderedProjects(projects, prefs.columnOrder), [projects, prefs.columnOrder]);
  const groups = useMemo(() => areaGroups(lookups.nonInboxAreas, ordered), [lookups, ordered]);
  const counts = useMemo(() => focusCounts(tasks, today), [tasks, today]);
  const figures = useMemo(() => dayFigures(tasks, today), [tasks, today]);
  const tagCount = useMemo(() => tagCounts(tasks), [tasks]);
  const visible = useMemo(
    () => visibleProjects(tasks, projects, filter, prefs.hideEmptyColumns),
    [tasks, projects, filter, prefs.hideEmptyColumns],
  );
  const sidebar = useMemo(
    () =>
      sidebarNavigation({
        visibleFocusFilters: prefs.visibleFocusFilters,
        overdueCount: counts.overdue,
        focusCollapsed: prefs.focusCollapsed,
        tagFilterCollapsed: prefs.tagFilterCollapsed,
        projectsCollapsed: prefs.projectsCollapsed,
        collapsedAreas: prefs.sidebarCollapsedAreas,
        tags,
        lookups,
      }),
    [
      prefs.visibleFocusFilters,
      counts.overdue,
      prefs.focusCollapsed,
      prefs.tagFilterCollapsed,
      prefs.projectsCollapsed,
      prefs.sidebarCollapsedAreas,
      tags,
      lookups,
    ],
  );

  const columns = useMemo(
    () =>
      view === 'task'
        ? taskViewColumns({
            lookups,
            ordered,
            groups,
            visible,
            filter,
            search,
            hideInbox: prefs.hideInbox,
            groupByArea: prefs.groupByArea,
          })
        : null,
    [view, lookups, ordered, groups, visible, filter, search, prefs.hideInbox, prefs.groupByArea],
  );
  const timeline = useMemo(
    () =>
      view === 'timeline'
        ? timelineRows({
            areas,
            lookups,
            filter,
            search,
            hideInbox: prefs.hideInbox,
            collapsedProjects: prefs.tlCollapsedProjects,
          })
        : null,
    [view, areas, lookups, filter, search, prefs.hideInbox, prefs.tlCollapsedProjects],
  );
  const timeboxAll = useMemo(
    () => (view === 'timebox' ? timeboxTasks(tasks, state.focus, state.tagFilter, today) : null),
    [view, tasks, state.focus, state.tagFilter, today],
  );
  const timebox = useMemo(() => (timeboxAll ? searchTimebox(timeboxAll, search) : null), [timeboxAll, search]);

  return { lookups, filter, ordered, groups, counts, figures, tagCount, visible, sidebar, columns, timeline, timebox };
}

export type Derived = ReturnType<typeof useDerived>;
