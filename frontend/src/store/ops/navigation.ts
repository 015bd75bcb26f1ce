import { shownView, type View } from '../../prefs/prefs';
import type { FocusFilter } from '../../model/tables';
import type { OpsContext } from '../context';
import type { AreaOps } from './areas';
import type { PanelOps } from './panel';

/** Where the user is: the view, the focus filter, the sidebar's selection, the search. */
export function navigationOps(ctx: OpsContext, deps: { panel: PanelOps; areas: AreaOps }) {
  const { panel, areas } = deps;

  /** Makes the task in the panel visible in the new view: its area group opens, its timeline project too. */
  const revealPanelTask = (view: View) => {
    const shown = ctx.get().overlays.panel;
    const { tasks, projects } = ctx.get().entities;
    if (shown.type !== 'task' || !shown.id || view === 'timebox') return;
    const task = tasks.find((t) => t.id === shown.id);
    const project = task && projects.find((p) => p.id === task.projectId);
    if (!project) return;
    areas.expand(project.areaId);
    if (view === 'timeline' && ctx.get().prefs.tlCollapsedProjects.has(project.id)) {
      const tlCollapsedProjects = new Set(ctx.get().prefs.tlCollapsedProjects);
      tlCollapsedProjects.delete(project.id);
      // The timeline's collapse flags are preferences; opening one is part of revealing the task.
      ctx.update('prefs', { tlCollapsedProjects });
    }
  };

  /** Shows the view, or the Task View when the settings hide the one asked for. */
  const setView = (requested: View) => {
    const view = shownView(requested, ctx.get().prefs);
    if (view === ctx.get().navigation.view) return;
    ctx.update('navigation', { view });
    revealPanelTask(view);
  };

  const selectFocus = (focus: FocusFilter) => {
    ctx.update('navigation', { focus, selectedProjectId: undefined, selectedAreaId: undefined });
    if (ctx.get().prefs.navFilter !== focus) ctx.update('prefs', { navFilter: focus });
    panel.close();
  };

  /** Selects the tag, or clears the tag selection when it is the selected one; nothing else changes. */
  const toggleTagFilter = (label: string) => ctx.update('navigation', (n) => ({ tagFilter: n.tagFilter === label ? undefined : label }));

  const selectArea = (areaId: string) => {
    ctx.update('navigation', (n) => ({
      selectedAreaId: n.selectedAreaId === areaId ? undefined : areaId,
      selectedProjectId: undefined,
      tagFilter: undefined,
    }));
    panel.close();
  };

  /** A project is selected together with its panel; choosing it again clears both. */
  const selectProject = (projectId: string) => {
    const again = ctx.get().navigation.selectedProjectId === projectId;
    ctx.update('navigation', { selectedProjectId: again ? undefined : projectId, selectedAreaId: undefined, tagFilter: undefined });
    if (again) panel.close();
    else panel.open({ type: 'project', mode: 'view', id: projectId });
  };

  /** A selection must name something that exists: one whose area or project is gone is cleared. */
  const forgetDeleted = (gone: { areaIds?: ReadonlySet<string>; projectIds?: ReadonlySet<string> }) =>
    ctx.update('navigation', (n) => ({
      selectedAreaId: n.selectedAreaId !== undefined && gone.areaIds?.has(n.selectedAreaId) ? undefined : n.selectedAreaId,
      selectedProjectId: n.selectedProjectId !== undefined && gone.projectIds?.has(n.selectedProjectId) ? undefined : n.selectedProjectId,
    }));

  return {
    setView,
    selectFocus,
    toggleTagFilter,
    selectArea,
    selectProject,
    forgetDeleted,
    setSearch: (search: string) => ctx.update('navigation', { search }),
    setTagFilter: (tagFilter: string | undefined) => ctx.update('navigation', { tagFilter }),
    setSelection: (selection: { projectId?: string | undefined; areaId?: string | undefined }) =>
      ctx.update('navigation', { selectedProjectId: selection.projectId, selectedAreaId: selection.areaId }),
    focusSearch: () => ctx.env.focusSearchBox(),
    searchFocused: () => ctx.env.searchBoxFocused?.() ?? false,
    /** Empties the search and takes the focus from its box. */
    leaveSearch: () => {
      ctx.update('navigation', { search: '' });
      ctx.env.blurActiveElement();
    },
  };
}

export type NavigationOps = ReturnType<typeof navigationOps>;
