import { toggled } from '../../rules/timeline/rows';
import { clampZoom } from '../../rules/timeline/zoom';
import type { OpsContext } from '../context';
import type { PrefsOps } from './prefs';

/** The Timeline View's own state and the preferences only it changes. */
export function timelineOps(ctx: OpsContext, deps: { prefs: PrefsOps }) {
  const { prefs } = deps;

  const setZoom = (index: number) => ctx.update('timeline', { zoom: clampZoom(index) });

  const toggleChecklistExpansion = (taskId: string) => ctx.update('timeline', (t) => ({ expandedChecklists: toggled(t.expandedChecklists, taskId) }));

  /** A project's rows fold away in the timeline only; the Task View does not change. */
  const toggleProjectCollapsed = (projectId: string) => prefs.set({ tlCollapsedProjects: toggled(ctx.get().prefs.tlCollapsedProjects, projectId) });

  return { setZoom, toggleChecklistExpansion, toggleProjectCollapsed };
}

export type TimelineOps = ReturnType<typeof timelineOps>;
