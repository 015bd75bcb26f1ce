import type { Panel } from '../state';
import type { OpsContext } from '../context';

/** The sidebar's selections: a tag, an area or a project narrows what the views show. */
export function sidebarOps(ctx: OpsContext, openPanel: (panel: Panel) => void, closePanel: () => void) {
  /** Selects the tag, or clears the tag selection when it is the selected one; nothing else changes. */
  const toggleTagFilter = (label: string) =>
    ctx.store.setState((s) => ({ tagFilter: s.tagFilter === label ? undefined : label }));

  const selectArea = (areaId: string) => {
    ctx.store.setState((s) => ({
      selectedAreaId: s.selectedAreaId === areaId ? undefined : areaId,
      selectedProjectId: undefined,
      tagFilter: undefined,
    }));
    closePanel();
  };

  /** A project is selected together with its panel; choosing it again clears both. */
  const selectProject = (projectId: string) => {
    const again = ctx.get().selectedProjectId === projectId;
    ctx.store.setState({ selectedProjectId: again ? undefined : projectId, selectedAreaId: undefined, tagFilter: undefined });
    if (again) closePanel();
    else openPanel({ type: 'project', mode: 'view', id: projectId });
  };

  return { toggleTagFilter, selectArea, selectProject };
}
