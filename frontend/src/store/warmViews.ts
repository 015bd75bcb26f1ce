// The lists of the views not shown, kept up to date while the page is idle: a change steps them
// forward in a fraction of a millisecond, while making them when their view is entered would
// walk every task in that moment.
import { selectTimelineDays, selectTimelineRows } from './derived';
import type { PageState } from './state';
import type { Store } from './store';
import { selectTimeboxListRuns } from './timeboxSelectors';

/** How long after a change the lists are brought up to date, when the browser has no idle callback. */
const IDLE_DELAY_MS = 100;

const viewLists = [selectTimelineDays, selectTimelineRows, selectTimeboxListRuns];

/** Starts keeping the lists of every view up to date after each change of a loaded store; returns the stop. */
export function keepViewListsWarm(store: Store<PageState>): () => void {
  let pending: (() => void) | undefined;
  const warm = () => {
    pending = undefined;
    const state = store.getState();
    if (state.session.loaded) for (const select of viewLists) select(state);
  };
  const schedule = () => {
    if (pending) return;
    if (typeof window.requestIdleCallback === 'function') {
      const handle = window.requestIdleCallback(warm);
      pending = () => window.cancelIdleCallback(handle);
    } else {
      const handle = window.setTimeout(warm, IDLE_DELAY_MS);
      pending = () => window.clearTimeout(handle);
    }
  };
  const unsubscribe = store.subscribe(schedule);
  return () => {
    unsubscribe();
    pending?.();
  };
}
