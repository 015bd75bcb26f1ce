import { INBOX_PROJECT_ID } from '../model/types';
import { action } from './action';

export const createActions = [
  action({
    name: 'newTask',
    label: 'New task',
    keys: ['⌘', 'N'],
    perform: ({ ops }) => ops.panel.open({ type: 'task', mode: 'create', projectId: INBOX_PROJECT_ID }),
  }),
  action({
    name: 'newProject',
    label: 'New project',
    keys: ['⌘', '⇧', 'N'],
    perform: ({ ops }) => ops.panel.open({ type: 'project', mode: 'create' }),
  }),
  action({
    name: 'newArea',
    label: 'New area',
    keys: ['⌘', '⌥', 'N'],
    perform: ({ ops }) => ops.panel.open({ type: 'area', mode: 'create' }),
  }),
] as const;
