import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../../model/types';
import type { FocusFilter } from '../../model/tables';
import { settingsValuesFrom, type SettingsValues } from '../../rules/settingsValues';
import type { OpsContext } from '../context';
import type { PageState } from '../state';
import type { PanelOps } from './panel';
import type { PrefsOps } from './prefs';

/** What the Settings panel opens with: the preferences it edits and the Inbox's colour. */
export function settingsValuesOf(state: PageState): SettingsValues {
  return settingsValuesFrom(state.prefs, state.entities.areas.find((a) => a.id === INBOX_AREA_ID)?.color ?? 'slate');
}

/** The two settings panels hand their values back here; only the Inbox colour reaches the store. */
export function settingsOps(ctx: OpsContext, deps: { prefs: PrefsOps; panel: PanelOps }) {
  const { prefs, panel } = deps;

  /** The colour is sent every time, changed or not: the Inbox area and project may disagree in the store. */
  const save = ({ inboxColor: color, ...values }: SettingsValues) => {
    prefs.set(values);
    ctx.update('entities', (e) => ({
      areas: e.areas.map((a) => (a.id === INBOX_AREA_ID ? { ...a, color } : a)),
      projects: e.projects.map((p) => (p.id === INBOX_PROJECT_ID ? { ...p, color } : p)),
    }));
    ctx.send(ctx.api.updateArea(INBOX_AREA_ID, { color }));
    ctx.send(ctx.api.updateProject(INBOX_PROJECT_ID, { color }));
    panel.show({ type: 'none' });
  };

  /** The slider applies the scale at once; Save or Discard decide whether it stays. */
  const previewScale = (uiScale: number) => prefs.set({ uiScale });

  const saveFocusFilters = (visibleFocusFilters: FocusFilter[]) => {
    prefs.set({ visibleFocusFilters });
    panel.close();
  };

  return { save, previewScale, saveFocusFilters };
}

export type SettingsOps = ReturnType<typeof settingsOps>;
