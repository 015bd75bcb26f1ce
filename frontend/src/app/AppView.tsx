import { Frame } from '../views/Frame';
import { useApp } from './AppContext';

/** The page below the root: the loading screen until the first load has answered, then the app. */
export function AppView() {
  const { state } = useApp();
  if (!state.loaded) return <div className="loading-screen">Loading...</div>;
  return <Frame />;
}
