import type { DataApi } from '../api/types';
import type { PrefStorage } from '../prefs/prefs';
import type { Environment } from '../store/context';
import { PageContext } from '../store/pageContext';
import { AppView } from './AppView';
import { useAppShell } from './useAppShell';

export interface AppShellProps {
  api: DataApi;
  storage: PrefStorage | undefined;
  desktop: boolean;
  env?: Environment;
}

/** The root component: owns the page's store and operations and hands them down. */
export function AppShell(props: AppShellProps) {
  const page = useAppShell(props);
  return (
    <PageContext.Provider value={page}>
      <AppView />
    </PageContext.Provider>
  );
}
