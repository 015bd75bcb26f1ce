import type { Area, Project, Task, TimeBlock } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';

let counter = 0;

export function makeTask(fields: Partial<Task> = {}): Task {
  counter += 1;
  return {
    id: `task-${counter}`,
    projectId: 'p1',
    title: `Task ${counter}`,
    status: 'open',
    tags: [],
    checklist: [],
    sortOrder: 0,
    ...fields,
  };
}

export function makeArea(fields: Partial<Area> & { id: string }): Area {
  return { title: fields.id, color: 'amber', collapsed: false, sortOrder: 0, ...fields };
}

export function makeProject(fields: Partial<Project> & { id: string }): Project {
  return { areaId: 'a1', title: fields.id, color: 'teal', sortOrder: 0, archived: false, ...fields };
}

export function makeBlock(fields: Partial<TimeBlock> & { id: string }): TimeBlock {
  return { title: fields.id, startSlot: 18, endSlot: 20, color: '#40e0cf', ...fields };
}

export const inboxArea = makeArea({ id: INBOX_AREA_ID, title: 'Inbox', color: 'slate' });
export const inboxProject = makeProject({ id: INBOX_PROJECT_ID, areaId: INBOX_AREA_ID, title: 'Inbox', color: 'slate' });
