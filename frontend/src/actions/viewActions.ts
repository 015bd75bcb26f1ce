import { nextView, shownView, type View } from '../prefs/prefs';
import { action } from './action';

const showView = <const N extends string>(name: N, view: View, label: string) =>
  action({
    name,
    label,
    enabled: (state) => shownView(view, state.prefs) === view,
    perform: ({ ops }) => ops.navigation.setView(view),
  });

export const viewActions = [
  action({
    name: 'cycleView',
    label: 'Cycle views',
    perform: ({ ops, state }) => ops.navigation.setView(nextView(state.navigation.view, state.prefs)),
  }),
  showView('showTaskView', 'task', 'Task View'),
  showView('showTimelineView', 'timeline', 'Timeline View'),
  showView('showTimeboxView', 'timebox', 'Timebox View'),
  action({
    name: 'toggleSidebar',
    label: 'Toggle sidebar',
    perform: ({ ops, state }) => ops.prefs.set({ sidebarCollapsed: !state.prefs.sidebarCollapsed }),
  }),
  action({
    name: 'toggleInbox',
    label: 'Toggle inbox',
    perform: ({ ops, state }) => ops.prefs.set({ hideInbox: !state.prefs.hideInbox }),
  }),
] as const;
