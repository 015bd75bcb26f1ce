import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { dataApi, isDesktop } from './api/dataApi';
import { requestSystemLocale } from './api/locale';
import { AppShell } from './app/AppShell';
import { ErrorBoundary } from './app/ErrorBoundary';
import { browserStorage } from './app/useAppShell';
import './styles/app.css';

// Started before the first render; texts formatted before the answer use the default locale.
void requestSystemLocale();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <ErrorBoundary>
        <AppShell api={dataApi} storage={browserStorage()} desktop={isDesktop} />
      </ErrorBoundary>
    </StrictMode>,
  );
}
