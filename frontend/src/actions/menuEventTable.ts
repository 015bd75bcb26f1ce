// What the page does for each event of the native menu, in the order the listeners are
// registered: each row names an action of the registry by its name.
import { shownView, views, type View } from '../prefs/prefs';
import type { PageState } from '../store/state';
import type { ActionName } from './registry';

export interface MenuEventRow {
  event: string;
  /** The action's name for the event's payload; undefined ignores the event (an unknown view name). */
  action: (payload: unknown, state: PageState) => ActionName | undefined;
}

const fixed = (name: ActionName) => (): ActionName => name;

const isView = (payload: unknown): payload is View => typeof payload === 'string' && (views as readonly string[]).includes(payload);

const showViewAction: Record<View, ActionName> = { task: 'showTaskView', timeline: 'showTimelineView', timebox: 'showTimeboxView' };

export const menuEventTable: readonly MenuEventRow[] = [
  { event: 'menu-import-csv', action: fixed('importCsv') },
  { event: 'menu-export-csv', action: fixed('exportCsv') },
  // A view hidden in the settings gives way to the Task View.
  { event: 'menu-view', action: (payload, state) => (isView(payload) ? showViewAction[shownView(payload, state.prefs)] : undefined) },
  { event: 'menu-new-task', action: fixed('newTask') },
  { event: 'menu-new-project', action: fixed('newProject') },
  { event: 'menu-new-area', action: fixed('newArea') },
  { event: 'menu-toggle-sidebar', action: fixed('toggleSidebar') },
  { event: 'menu-toggle-inbox', action: fixed('toggleInbox') },
  { event: 'menu-keyboard-shortcuts', action: fixed('toggleShortcuts') },
  { event: 'menu-about', action: fixed('showAbout') },
  { event: 'menu-settings', action: fixed('openSettings') },
  { event: 'menu-install-sample', action: fixed('requestSampleData') },
  { event: 'menu-user-guide', action: fixed('openUserGuide') },
  { event: 'menu-zoom-in', action: fixed('zoomIn') },
  { event: 'menu-zoom-out', action: fixed('zoomOut') },
  { event: 'menu-zoom-reset', action: fixed('zoomReset') },
  { event: 'menu-send-feedback', action: fixed('composeFeedback') },
  // The Edit menu's own items: the web view's editing commands would miss the page's history and
  // select the whole page.
  { event: 'menu-undo', action: fixed('undoFromMenu') },
  { event: 'menu-redo', action: fixed('redoFromMenu') },
  { event: 'menu-select-all', action: fixed('selectAll') },
];
