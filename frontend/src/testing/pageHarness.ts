import type { DataApi, DataApiMethod } from '../api/types';
import type { Snapshot } from '../model/types';
import type { Environment } from '../store/context';
import { createOperations } from '../store/operations';
import { initialState, type PageState } from '../store/state';
import { createStore } from '../store/store';
import { recordingApi } from './recordingApi';

/** The root's store and operations without React, over a recording data API and manual timers. */
export function pageHarness(options: { snapshots?: (Snapshot | Error)[]; failing?: Partial<Record<DataApiMethod, unknown>>; state?: Partial<PageState> } = {}) {
  const recorder = recordingApi(options);
  const timers: { at: number; run: () => void }[] = [];
  const logs: unknown[][] = [];
  let blurs = 0;
  let now = 0;
  const env: Environment = {
    setTimeout: (run, ms) => timers.push({ at: now + ms, run }),
    blurActiveElement: () => {
      blurs += 1;
    },
    log: (...values) => logs.push(values),
  };
  const store = createStore<PageState>({ ...initialState(undefined, '2026-03-04'), ...options.state });
  const ops = createOperations(store, recorder.api as DataApi, env);
  return {
    ...recorder,
    store,
    ops,
    logs,
    blurs: () => blurs,
    state: () => store.getState(),
    /** Moves the fake clock on, running the timers that came due. */
    advance(ms: number) {
      now += ms;
      for (const timer of timers.filter((t) => t.at <= now)) {
        timers.splice(timers.indexOf(timer), 1);
        timer.run();
      }
    },
    /** Lets the rejections of background calls reach their handlers. */
    settle: () => new Promise((resolve) => setTimeout(resolve, 0)),
  };
}
