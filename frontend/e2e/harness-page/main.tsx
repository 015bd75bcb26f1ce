// First, as in the page's own entry: the data request leaves before React is evaluated.
import { startupApi } from '../../src/api/startup';
import { StrictMode, useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { isDesktop } from '../../src/api/dataApi';
import { AppView } from '../../src/app/AppView';
import { browserStorage, useAppShell } from '../../src/app/useAppShell';
import { performAction, type ActionName } from '../../src/actions/registry';
import type { Operations } from '../../src/store/operations';
import type { PageState } from '../../src/store/state';
import { PageContext } from '../../src/store/pageContext';
import '../../src/styles/app.css';

declare global {
  interface Window {
    quillmore?: { ops: Operations; state: () => PageState; perform: (name: ActionName) => boolean };
    /** When the client copy first held the store's answer, for the benchmarks' split of a load. */
    __storeLoadedAt?: number;
  }
}

function ExposedShell() {
  const app = useAppShell({ api: startupApi, storage: browserStorage(), desktop: isDesktop });
  useEffect(() => {
    const { ops, store, desktop } = app;
    window.quillmore = { ops, state: store.getState, perform: (name) => performAction(name, { ops, state: store.getState(), desktop }) };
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
