import { usePageState } from '../store/pageContext';
import type { PageState } from '../store/state';
import { Frame } from '../views/Frame';
import { LoadFailedScreen } from '../views/frame/LoadFailedScreen';

const selectLoaded = (s: PageState) => s.session.loaded;
const selectLoadFailure = (s: PageState) => s.session.loadFailure;

/** The page below the root: the loading screen until the first load has answered, its reason when it failed, then the app. */
export function AppView() {
  const loaded = usePageState(selectLoaded);
  const failure = usePageState(selectLoadFailure);
  if (loaded) return <Frame />;
  if (failure !== null) return <LoadFailedScreen reason={failure} />;
  return <div className="loading-screen">Loading...</div>;
}
