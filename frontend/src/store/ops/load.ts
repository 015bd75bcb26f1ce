import type { Snapshot } from '../../model/types';
import type { OpsContext } from '../context';
import type { Panel } from '../state';
import type { DayOps } from './day';
import type { NavigationOps } from './navigation';
import type { PanelOps } from './panel';
import { entitiesFromRefetch, entitiesFromSnapshot, entitiesFromStore, isEmptySnapshot, isFirstStart, type Entities } from '../firstLoad';
import { failureReason } from './notices';

function entitiesOf(ctx: OpsContext): Entities {
  return ctx.get().entities;
}

export const LOAD_FAILED = 'Could not load your data';

/** The notice of a failed reload: the store's own text after a fixed lead. */
export function loadFailureMessage(failure: unknown): string {
  return `${LOAD_FAILED}: ${failureReason(failure)}`;
}

/** Whether the panel still shows something true once the lists are what the store holds. */
function panelSurvivesReload(panel: Panel, entities: Entities): boolean {
  if (panel.type === 'tags') return false;
  if (panel.type !== 'task' && panel.type !== 'project' && panel.type !== 'area') return true;
  // An editor holds the values typed into it, not the stored ones.
  if (panel.mode !== 'view') return false;
  const list: { id: string }[] = panel.type === 'task' ? entities.tasks : panel.type === 'project' ? entities.projects : entities.areas;
  return list.some((record) => record.id === panel.id);
}

/** The ids `before` held that `after` does not. */
function idsGone(before: readonly { id: string }[], after: readonly { id: string }[]): Set<string> {
  const kept = new Set(after.map((record) => record.id));
  return new Set(before.filter((record) => !kept.has(record.id)).map((record) => record.id));
}

export function loadOps(
  ctx: OpsContext,
  deps: { day: DayOps; notices: { show: (message: string) => void }; panel: PanelOps; navigation: NavigationOps },
) {
  /**
   * The first load of the store; resolves once the client copy holds what the store answered.
   * A failure is not an empty store: the page shows the store's reason and sends nothing.
   */
  const loadInitial = async (): Promise<void> => {
    let snapshot: Snapshot;
    try {
      snapshot = (await ctx.api.loadAll()).data ?? {};
    } catch (error) {
      ctx.env.log('API load failed:', error);
      ctx.update('session', { loadFailure: failureReason(error) });
      return;
    }
    const found = !isEmptySnapshot(snapshot);
    if (found) ctx.update('entities', entitiesFromSnapshot(snapshot, entitiesOf(ctx)));
    ctx.update('session', { loaded: true, loadFailure: null, firstStart: isFirstStart(snapshot) });
    if (ctx.get().prefs.tbClearDaily) deps.day.clearPastBlocks();
    if (found) return;
    try {
      const again = (await ctx.api.loadAll()).data ?? {};
      ctx.update('entities', entitiesFromRefetch(again, entitiesOf(ctx)));
    } catch (error) {
      ctx.env.log('Fresh data re-fetch failed:', error);
    }
  };

  /** The failed-load screen's Try Again: the loading screen while the store is asked once more. */
  const retryInitial = async (): Promise<void> => {
    const { loaded, loadFailure } = ctx.get().session;
    if (loaded || loadFailure === null) return;
    ctx.update('session', { loadFailure: null });
    await loadInitial();
  };

  let reloading = false;

  /**
   * Replaces what the page shows by what the store holds: the changes it refused go from the
   * screen, and with them their mark and the undo history, whose entries would replay them.
   * Refusals that arrive while the answer is on its way stay marked. A failed reload changes
   * nothing but says so.
   */
  const reloadStored = async (): Promise<void> => {
    if (reloading) return;
    reloading = true;
    const answered = ctx.get().session.refusals.length;
    let snapshot: Snapshot;
    try {
      snapshot = (await ctx.api.loadAll()).data ?? {};
    } catch (error) {
      ctx.env.log('Reload failed:', error);
      deps.notices.show(loadFailureMessage(error));
      return;
    } finally {
      reloading = false;
    }
    const shown = entitiesOf(ctx);
    const entities = entitiesFromStore(snapshot);
    ctx.update('entities', entities);
    deps.navigation.forgetDeleted({
      areaIds: idsGone(shown.areas, entities.areas),
      projectIds: idsGone(shown.projects, entities.projects),
      taskIds: idsGone(shown.tasks, entities.tasks),
    });
    ctx.update('session', (s) => ({ refusals: s.refusals.slice(answered) }));
    ctx.history.clear();
    if (!panelSurvivesReload(ctx.get().shown.panel, entities)) deps.panel.show({ type: 'none' });
  };

  /** The Reload control: unsaved edits in the open editor are asked about first. */
  const requestReload = () => {
    deps.panel.guardUnsaved(() => void reloadStored());
  };

  return { loadInitial, retryInitial, reloadStored, requestReload };
}
