import type { PageState } from '../store/state';
import { usePage, usePageState } from '../store/pageContext';
import { BottomSection } from './frame/BottomSection';
import { MainView } from './frame/MainView';
import { StatusBar } from './frame/StatusBar';
import { PaneResizeContext, usePaneResize } from './frame/paneResize';
import { TopBar } from './frame/TopBar';
import { Overlays } from './overlays/Overlays';
import { Sidebar } from './sidebar/Sidebar';

const selectSidebarTrack = (s: PageState) => (s.prefs.sidebarCollapsed ? 0 : s.prefs.sidebarWidth);

/** The page once loaded: top bar, workspace of sidebar and main view, the bottom section, the status bar and the overlays. */
export function Frame() {
  const { store, ops } = usePage();
  const startResize = usePaneResize(() => store.getState().prefs, ops.prefs.set);
  const sidebarTrack = usePageState(selectSidebarTrack);
  return (
    <PaneResizeContext.Provider value={startResize}>
      <div className="app">
        <TopBar />
        <div className="workspace" style={{ gridTemplateColumns: `${sidebarTrack}px 1fr` }}>
          <Sidebar />
          <MainView />
        </div>
        <BottomSection />
        <StatusBar />
        <Overlays />
      </div>
    </PaneResizeContext.Provider>
  );
}
