import { shownView, type Preferences, type View } from '../../prefs/prefs';
import type { OpsContext } from '../context';

export function viewOps(ctx: OpsContext, selectFocus: (focus: 'anytime') => void) {
  /** Makes the task in the panel visible in the new view: its area group opens, its timeline project too. */
  const revealPanelTask = (view: View) => {
    const { panel, tasks, projects, areas } = ctx.get();
    if (panel.type !== 'task' || !panel.id || view === 'timebox') return;
    const task = tasks.find((t) => t.id === panel.id);
    const project = task && projects.find((p) => p.id === task.projectId);
    if (!project) return;
    const area = areas.find((a) => a.id === project.areaId);
    if (area?.collapsed) {
      ctx.store.setState((s) => ({ areas: s.areas.map((a) => (a.id === area.id ? { ...a, collapsed: false } : a)) }));
      ctx.send(ctx.api.updateArea(area.id, { collapsed: false }));
    }
    if (view === 'timeline' && ctx.get().prefs.tlCollapsedProjects.has(project.id)) {
      const tlCollapsedProjects = new Set(ctx.get().prefs.tlCollapsedProjects);
      tlCollapsedProjects.delete(project.id);
      ctx.store.setState((s) => ({ prefs: { ...s.prefs, tlCollapsedProjects } }));
    }
  };

  const setView = (requested: View) => {
    const view = shownView(requested, ctx.get().prefs);
    if (view === ctx.get().view) return;
    ctx.store.setState({ view });
    revealPanelTask(view);
  };

  /** Changes preferences; hiding the shown view or the current focus filter moves away from it. */
  const setPrefs = (patch: Partial<Preferences>) => {
    ctx.store.setState((s) => ({ prefs: { ...s.prefs, ...patch } }));
    const { prefs, view, focus } = ctx.get();
    const shown = shownView(view, prefs);
    if (shown !== view) setView(shown);
    if (patch.visibleFocusFilters && !prefs.visibleFocusFilters.includes(focus)) selectFocus('anytime');
  };

  return { setView, setPrefs };
}
