import { INBOX_PROJECT_ID } from '../model/types';
import type { Panel } from '../store/state';
import { action } from './action';

const newTaskPanel: Panel = { type: 'task', mode: 'create', projectId: INBOX_PROJECT_ID };

/** The browser's own keys set the panel directly: no question about unsaved settings, the hover text stays. */
const showPanel = <const N extends string>(name: N, label: string, panel: Panel) =>
  action({ name, label, perform: ({ ops }) => ops.panel.set(panel) });

export const createActions = [
  action({
    name: 'newTask',
    label: 'New task',
    perform: ({ ops }) => ops.panel.open(newTaskPanel),
  }),
  action({
    name: 'newProject',
    label: 'New project',
    perform: ({ ops }) => ops.panel.open({ type: 'project', mode: 'create' }),
  }),
  action({
    name: 'newArea',
    label: 'New area',
    perform: ({ ops }) => ops.panel.open({ type: 'area', mode: 'create' }),
  }),
  showPanel('showNewTaskPanel', 'New task', newTaskPanel),
  showPanel('showNewProjectPanel', 'New project', { type: 'project', mode: 'create' }),
  showPanel('showNewAreaPanel', 'New area', { type: 'area', mode: 'create' }),
] as const;
