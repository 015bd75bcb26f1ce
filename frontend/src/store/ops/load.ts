import type { Snapshot } from '../../model/types';
import type { OpsContext } from '../context';
import type { DayOps } from './day';
import { entitiesFromRefetch, entitiesFromSnapshot, isEmptySnapshot, isFirstStart, type Entities } from '../firstLoad';

function entitiesOf(ctx: OpsContext): Entities {
  return ctx.get().entities;
}

/** The text of a failed load: an error's message, or a native command's plain rejection text. */
export function loadFailureMessage(failure: unknown): string {
  const reason = failure instanceof Error ? failure.message : typeof failure === 'string' ? failure : '';
  return reason ? `${LOAD_FAILED}: ${reason}` : LOAD_FAILED;
}

export const LOAD_FAILED = 'Could not load your data';

export function loadOps(ctx: OpsContext, deps: { day: DayOps; notices: { show: (message: string) => void } }) {
  /** The first load of the store; resolves once the client copy holds what the store answered. */
  const loadInitial = async (): Promise<void> => {
    let snapshot: Snapshot;
    try {
      snapshot = (await ctx.api.loadAll()).data ?? {};
    } catch (error) {
      ctx.env.log('API load failed, using seed data:', error);
      ctx.update('session', { loaded: true });
      // An empty Inbox alone would read as an empty store.
      deps.notices.show(loadFailureMessage(error));
      return;
    }
    const found = !isEmptySnapshot(snapshot);
    if (found) ctx.update('entities', entitiesFromSnapshot(snapshot, entitiesOf(ctx)));
    ctx.update('session', { loaded: true, firstStart: isFirstStart(snapshot) });
    if (ctx.get().prefs.tbClearDaily) deps.day.clearPastBlocks();
    if (found) return;
    try {
      const again = (await ctx.api.loadAll()).data ?? {};
      ctx.update('entities', entitiesFromRefetch(again, entitiesOf(ctx)));
    } catch (error) {
      ctx.env.log('Fresh data re-fetch failed:', error);
    }
  };

  return { loadInitial };
}
