// First, as in the page's own entry: the data request leaves before React is evaluated.
import { startupApi } from '../../src/api/startup';
import { StrictMode, useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { isDesktop } from '../../src/api/dataApi';
import { AppView } from '../../src/app/AppView';
import { loadTypefaces } from '../../src/app/typefaces';
import { browserStorage, useAppShell } from '../../src/app/useAppShell';
import { performAction, type ActionName } from '../../src/actions/registry';
import type { Operations } from '../../src/store/operations';
import type { PageState } from '../../src/store/state';
import { PageContext } from '../../src/store/pageContext';
import '../../src/styles/app.css';
import { runStretch, type SoakPage, type Spent } from './soakDriver';
import { trackedApi, type CallTracker } from './trackedApi';

declare global {
  interface Window {
    quillmore?: {
      ops: Operations;
      state: () => PageState;
      perform: (name: ActionName) => boolean;
      calls: CallTracker;
      /** Runs `count` random changes of the soak from step `from`, drawn from `seed`. */
      soak: (seed: number, from: number, count: number) => Promise<{ failed?: string; spent: Spent }>;
    };
    /** When the client copy first held the store's answer, for the benchmarks' split of a load. */
    __storeLoadedAt?: number;
  }
}

loadTypefaces();

let runningStep = 'no step';
const tracked = trackedApi(startupApi, () => runningStep);

function ExposedShell() {
  const app = useAppShell({ api: tracked.api, storage: browserStorage(), desktop: isDesktop });
  useEffect(() => {
    const { ops, store, desktop } = app;
    const perform = (name: ActionName) => performAction(name, { ops, state: store.getState(), desktop });
    const soakPage: SoakPage = { ops, state: store.getState, perform, calls: tracked.tracker, setStep: (label) => (runningStep = label) };
    window.quillmore = {
      ops,
      state: store.getState,
      perform,
      calls: tracked.tracker,
      soak: (seed, from, count) => runStretch(soakPage, seed, from, count),
    };
    const loaded = () => {
      if (window.__storeLoadedAt === undefined && store.getState().session.loaded) window.__storeLoadedAt = performance.now();
    };
    loaded();
    return store.subscribe(loaded);
  }, [app]);
  return (
    <PageContext.Provider value={app}>
      <AppView />
    </PageContext.Provider>
  );
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <ExposedShell />
  </StrictMode>,
);
