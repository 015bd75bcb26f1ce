import type { Snapshot } from '../../model/types';
import type { OpsContext } from '../context';
import { entitiesFromRefetch, entitiesFromSnapshot, isEmptySnapshot, isFirstStart, type Entities } from '../firstLoad';

function entitiesOf(ctx: OpsContext): Entities {
  const { areas, projects, tasks, tags, timeBlocks } = ctx.get();
  return { areas, projects, tasks, tags, timeBlocks };
}

/** The text of a failed load: an error's message, or a native command's plain rejection text. */
export function loadFailureMessage(failure: unknown): string {
  const reason = failure instanceof Error ? failure.message : typeof failure === 'string' ? failure : '';
  return reason ? `${LOAD_FAILED}: ${reason}` : LOAD_FAILED;
}

export const LOAD_FAILED = 'Could not load your data';

export function loadOps(ctx: OpsContext, clearPastBlocks: () => void, showNotice: (message: string) => void) {
  /** The first load of the store; resolves once the client copy holds what the store answered. */
  const loadInitial = async (): Promise<void> => {
    let snapshot: Snapshot;
    try {
      snapshot = (await ctx.api.loadAll()).data ?? {};
    } catch (error) {
      ctx.env.log('API load failed, using seed data:', error);
      ctx.store.setState({ loaded: true });
      // An empty Inbox alone would read as an empty store.
      showNotice(loadFailureMessage(error));
      return;
    }
    const found = !isEmptySnapshot(snapshot);
    ctx.store.setState({
      loaded: true,
      firstStart: isFirstStart(snapshot),
      ...(found ? entitiesFromSnapshot(snapshot, entitiesOf(ctx)) : {}),
    });
    if (ctx.get().prefs.tbClearDaily) clearPastBlocks();
    if (found) return;
    try {
      const again = (await ctx.api.loadAll()).data ?? {};
      ctx.store.setState(entitiesFromRefetch(again, entitiesOf(ctx)));
    } catch (error) {
      ctx.env.log('Fresh data re-fetch failed:', error);
    }
  };

  return { loadInitial };
}
