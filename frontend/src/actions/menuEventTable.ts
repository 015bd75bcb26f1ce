// What the page does for each event of the native menu, in the order the listeners are
// registered. Each row names an action of the registry; `menu-view` passes its payload on.
import { views, type View } from '../prefs/prefs';

export type MenuAction =
  | { name: 'importCsv' | 'exportCsv' | 'requestSampleData' | 'composeFeedback' | 'openUserGuide' }
  | { name: 'openNewTask' | 'openNewProject' | 'openNewArea' | 'openSettings' }
  | { name: 'toggleSidebar' | 'toggleInbox' | 'toggleShortcuts' | 'showAbout' }
  | { name: 'menuZoomIn' | 'menuZoomOut' | 'zoomReset' }
  | { name: 'showView'; view: View };

export interface MenuEventRow {
  event: string;
  /** The action for the event's payload; undefined ignores the event (an unknown view name). */
  action: (payload: unknown) => MenuAction | undefined;
}

const fixed = (action: MenuAction) => (): MenuAction => action;

const isView = (payload: unknown): payload is View => typeof payload === 'string' && (views as readonly string[]).includes(payload);

export const menuEventTable: readonly MenuEventRow[] = [
  { event: 'menu-import-csv', action: fixed({ name: 'importCsv' }) },
  { event: 'menu-export-csv', action: fixed({ name: 'exportCsv' }) },
  { event: 'menu-view', action: (payload) => (isView(payload) ? { name: 'showView', view: payload } : undefined) },
  { event: 'menu-new-task', action: fixed({ name: 'openNewTask' }) },
  { event: 'menu-new-project', action: fixed({ name: 'openNewProject' }) },
  { event: 'menu-new-area', action: fixed({ name: 'openNewArea' }) },
  { event: 'menu-toggle-sidebar', action: fixed({ name: 'toggleSidebar' }) },
  { event: 'menu-toggle-inbox', action: fixed({ name: 'toggleInbox' }) },
  { event: 'menu-keyboard-shortcuts', action: fixed({ name: 'toggleShortcuts' }) },
  { event: 'menu-about', action: fixed({ name: 'showAbout' }) },
  { event: 'menu-settings', action: fixed({ name: 'openSettings' }) },
  { event: 'menu-install-sample', action: fixed({ name: 'requestSampleData' }) },
  { event: 'menu-user-guide', action: fixed({ name: 'openUserGuide' }) },
  { event: 'menu-zoom-in', action: fixed({ name: 'menuZoomIn' }) },
  { event: 'menu-zoom-out', action: fixed({ name: 'menuZoomOut' }) },
  { event: 'menu-zoom-reset', action: fixed({ name: 'zoomReset' }) },
  { event: 'menu-send-feedback', action: fixed({ name: 'composeFeedback' }) },
];
