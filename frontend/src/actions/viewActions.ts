import { nextView, shownView, type View } from '../prefs/prefs';
import { action } from './action';

const showView = <const N extends string>(name: N, view: View, label: string, key: string) =>
  action({
    name,
    label,
    keys: ['⌘', key],
    enabled: (state) => shownView(view, state.prefs) === view,
    perform: ({ ops }) => ops.navigation.setView(view),
  });

export const viewActions = [
  action({
    name: 'cycleView',
    label: 'Cycle views',
    keys: ['Tab'],
    perform: ({ ops, state }) => ops.navigation.setView(nextView(state.navigation.view, state.prefs)),
  }),
  showView('showTaskView', 'task', 'Task View', '1'),
  showView('showTimelineView', 'timeline', 'Timeline View', '2'),
  showView('showTimeboxView', 'timebox', 'Timebox View', '3'),
  action({
    name: 'toggleSidebar',
    label: 'Toggle sidebar',
    keys: ['⌘', '\\'],
    perform: ({ ops, state }) => ops.prefs.set({ sidebarCollapsed: !state.prefs.sidebarCollapsed }),
  }),
  action({
    name: 'toggleInbox',
    label: 'Toggle inbox',
    keys: ['⌘', '⇧', 'I'],
    perform: ({ ops, state }) => ops.prefs.set({ hideInbox: !state.prefs.hideInbox }),
  }),
] as const;
