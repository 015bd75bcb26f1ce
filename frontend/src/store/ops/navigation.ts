import type { FieldEdit } from '../documentFocus';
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
    const shown = ctx.get().shown.panel;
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

  // Choosing in the sidebar closes or replaces the panel, so unsaved edits are asked about first.
  const selectFocus = (focus: FocusFilter) =>
    panel.guardUnsaved(() => {
      ctx.update('navigation', { focus, selectedProjectId: undefined, selectedAreaId: undefined });
      if (ctx.get().prefs.navFilter !== focus) ctx.update('prefs', { navFilter: focus });
      panel.close();
    });

  /** Selects the tag, or clears the tag selection when it is the selected one; nothing else changes. */
  const toggleTagFilter = (label: string) => ctx.update('navigation', (n) => ({ tagFilter: n.tagFilter === label ? undefined : label }));

  const selectArea = (areaId: string) =>
    panel.guardUnsaved(() => {
      ctx.update('navigation', (n) => ({
        selectedAreaId: n.selectedAreaId === areaId ? undefined : areaId,
        selectedProjectId: undefined,
        tagFilter: undefined,
      }));
      panel.close();
    });

  /** A project is selected together with its panel; choosing it again clears both. */
  const selectProject = (projectId: string) =>
    panel.guardUnsaved(() => {
      const again = ctx.get().navigation.selectedProjectId === projectId;
      ctx.update('navigation', { selectedProjectId: again ? undefined : projectId, selectedAreaId: undefined, tagFilter: undefined });
      if (again) panel.close();
      else panel.open({ type: 'project', mode: 'view', id: projectId });
    });

  /**
   * What the page shows must name something that exists: the sidebar's selection, the panel, the
   * context menu and the expanded cards and checklists of records that are gone are cleared.
   */
  const forgetDeleted = (gone: { areaIds?: ReadonlySet<string>; projectIds?: ReadonlySet<string>; taskIds?: ReadonlySet<string> }) => {
    const goneArea = (id: string | undefined) => id !== undefined && (gone.areaIds?.has(id) ?? false);
    const goneProject = (id: string | undefined) => id !== undefined && (gone.projectIds?.has(id) ?? false);
    const goneTask = (id: string | undefined) => id !== undefined && (gone.taskIds?.has(id) ?? false);
    ctx.update('navigation', (n) => ({
      selectedAreaId: goneArea(n.selectedAreaId) ? undefined : n.selectedAreaId,
      selectedProjectId: goneProject(n.selectedProjectId) ? undefined : n.selectedProjectId,
    }));
    const { panel: shown, contextMenu } = ctx.get().shown;
    const panelGone =
      (shown.type === 'task' && (goneTask(shown.id) || goneProject(shown.projectId))) ||
      (shown.type === 'project' && (goneProject(shown.id) || goneArea(shown.areaId))) ||
      (shown.type === 'area' && goneArea(shown.id));
    if (panelGone) panel.show({ type: 'none' });
    if (contextMenu && goneTask(contextMenu.taskId)) ctx.update('shown', { contextMenu: null });
    const taskIds = gone.taskIds;
    if (!taskIds || taskIds.size === 0) return;
    const without = (ids: ReadonlySet<string>) =>
      Array.from(ids).some((id) => taskIds.has(id)) ? new Set(Array.from(ids).filter((id) => !taskIds.has(id))) : ids;
    ctx.update('taskView', (v) => ({ expandedCards: without(v.expandedCards) }));
    ctx.update('timeline', (t) => ({ expandedChecklists: without(t.expandedChecklists) }));
  };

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
    textFieldFocused: () => ctx.env.textFieldFocused?.() ?? false,
    editFocusedField: (edit: FieldEdit) => ctx.env.editFocusedField?.(edit),
    /** Empties the search and takes the focus from its box. */
    leaveSearch: () => {
      ctx.update('navigation', { search: '' });
      ctx.env.blurActiveElement();
    },
  };
}

export type NavigationOps = ReturnType<typeof navigationOps>;
