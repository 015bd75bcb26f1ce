import { StrictMode, useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { dataApi, isDesktop } from '../../src/api/dataApi';
import { AppView } from '../../src/app/AppView';
import { browserStorage, useAppShell } from '../../src/app/useAppShell';
import type { Operations } from '../../src/store/operations';
import type { PageState } from '../../src/store/state';
import { PageContext } from '../../src/store/pageContext';
import '../../src/styles/app.css';

declare global {
  interface Window {
    quillmore?: { ops: Operations; state: () => PageState };
  }
}

function ExposedShell() {
  const app = useAppShell({ api: dataApi, storage: browserStorage(), desktop: isDesktop });
  useEffect(() => {
    window.quillmore = { ops: app.ops, state: app.store.getState };
  }, [app.ops, app.store]);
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
