import type { MouseEvent } from 'react';
import { usePage, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { TaskView } from '../taskview/TaskView';
import { Timeline } from '../timeline/Timeline';
import { Timebox } from '../timebox/Timebox';

/** A click on none of these inside the main view closes the open panel. */
const KEEPS_PANEL_OPEN = [
  '.task-card',
  '.tl-block',
  '.tl-label',
  '.column-header',
  '.sidebar',
  '.detail-panel',
  // The planner routes its own clicks: a release on its empty grid closes the panel there.
  '.timebox-view',
  '.panel-form',
  'button',
  'a',
  'input',
  'select',
  'textarea',
].join(', ');

const selectView = (s: PageState) => s.navigation.view;

/** The shown view; a click on its empty space closes the panel. */
export function MainView() {
  const { store, ops } = usePage();
  const view = usePageState(selectView);
  const closeOnEmptyClick = (event: MouseEvent) => {
    const target = event.target as Element;
    if (target.closest(KEEPS_PANEL_OPEN) || store.getState().shown.panel.type === 'none') return;
    ops.panel.close();
  };
  return (
    <main className="main-view" onClick={closeOnEmptyClick}>
      {view === 'task' && <TaskView />}
      {view === 'timeline' && <Timeline />}
      {view === 'timebox' && <Timebox />}
    </main>
  );
}
