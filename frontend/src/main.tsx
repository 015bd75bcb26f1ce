// First: the data request leaves before React and the views are evaluated.
import { startupApi } from './api/startup';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { isDesktop } from './api/dataApi';
import { AppShell } from './app/AppShell';
import { loadTypefaces } from './app/typefaces';
import { ErrorBoundary } from './app/ErrorBoundary';
import { browserStorage } from './app/useAppShell';
import './styles/app.css';

loadTypefaces();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <ErrorBoundary>
        <AppShell api={startupApi} storage={browserStorage()} desktop={isDesktop} />
      </ErrorBoundary>
    </StrictMode>,
  );
}
