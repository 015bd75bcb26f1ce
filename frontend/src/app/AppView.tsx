import { useApp } from './AppContext';
import { InboxColumn } from './InboxColumn';
import { Notices } from './Notices';

/** The page below the root: the loading screen until the first load has answered, then the app. */
export function AppView() {
  const { state } = useApp();
  if (!state.loaded) return <div className="loading-screen">Loading...</div>;
  return (
    <div className="app">
      <header className="topbar">
        <div className="topbar-left" />
        <div className="topbar-right">
          <span className="app-brand">
            Quillmore<sup className="brand-tm">™</sup>
          </span>
        </div>
      </header>
      <div className="workspace">
        <main className="main-view">
          {state.view === 'task' && (
            <div className="task-view">
              <div className="task-view-scroll">
                <div className="task-columns">
                  <InboxColumn />
                </div>
              </div>
            </div>
          )}
        </main>
      </div>
      <Notices />
    </div>
  );
}
