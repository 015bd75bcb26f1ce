import type { DataApi } from '../api/types';
import type { PrefStorage } from '../prefs/prefs';
import type { Environment } from '../store/context';
import { AppContext } from './AppContext';
import { AppView } from './AppView';
import { useAppShell } from './useAppShell';

export interface AppShellProps {
  api: DataApi;
  storage: PrefStorage | undefined;
  desktop: boolean;
  env?: Environment;
}

/** The root component: owns all data and presentation state and hands it down. */
export function AppShell(props: AppShellProps) {
  const app = useAppShell(props);
  return (
    <AppContext.Provider value={app}>
      <AppView />
    </AppContext.Provider>
  );
}
