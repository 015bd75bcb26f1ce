import { usePageState } from '../store/pageContext';
import type { PageState } from '../store/state';
import { Frame } from '../views/Frame';

const selectLoaded = (s: PageState) => s.session.loaded;

/** The page below the root: the loading screen until the first load has answered, then the app. */
export function AppView() {
  if (!usePageState(selectLoaded)) return <div className="loading-screen">Loading...</div>;
  return <Frame />;
}
