// The one table of the page's data calls: each row names its native command, the argument
// object the desktop bridge sends and the request the HTTP twin makes. The method list, the
// `DataApi` type and both mappings are built from it, so a call cannot be known to one and
// missing from another.
import type { Area, ChecklistItem, Heading, Patch, Project, TagDef, Task, TimeBlock } from '../model/types';
import { encodePatch } from './patch';

/** A project to create; without `archived` the store's default (not archived) applies. */
export type NewProject = Omit<Project, 'archived'> & { archived?: boolean };

/** A whole import, stored by the store in one transaction: all of it, or none of it and the data as it was. */
export interface ImportRecords {
  /** Removes every area with its projects and tasks, and those tasks' time blocks, first. */
  replaceExisting: boolean;
  areas: Area[];
  projects: NewProject[];
  tasks: Task[];
}

export type HttpMethod = 'GET' | 'POST' | 'PATCH' | 'PUT' | 'DELETE';

export interface HttpRequest {
  method: HttpMethod;
  /** Below "/api"; every id sits in its own, encoded, path segment. */
  path: string;
  body?: unknown;
}

const seg = encodeURIComponent;

/** Copies the named members that have a value; absent members stay out of the JSON. */
function pick<T extends object>(record: T, keys: readonly (keyof T)[]): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of keys) if (record[key] !== undefined) out[key as string] = record[key];
  return out;
}

const areaKeys: readonly (keyof Area)[] = ['id', 'title', 'color', 'collapsed', 'sortOrder', 'description'];
const projectKeys: readonly (keyof Project)[] = ['id', 'areaId', 'title', 'color', 'sortOrder', 'archived', 'description'];
const headingKeys: readonly (keyof Heading)[] = ['id', 'projectId', 'title', 'sortOrder'];
const blockKeys: readonly (keyof TimeBlock)[] = ['id', 'title', 'startSlot', 'endSlot', 'color'];

/** A free block has neither a task nor a day; the command must not receive empty ones, whichever way it goes. */
function timeBlockArgs(block: TimeBlock): Record<string, unknown> {
  const args = pick(block, blockKeys);
  if (block.taskId) args.taskId = block.taskId;
  if (block.date) args.date = block.date;
  return args;
}

function updateRow<T>(command: string, base: string) {
  return {
    command,
    args: (id: string, patch: Patch<T>) => ({ id, data: encodePatch(patch) }),
    http: (id: string, patch: Patch<T>): HttpRequest => ({ method: 'PATCH', path: `${base}/${seg(id)}`, body: encodePatch(patch) }),
  };
}

/** The desktop's delete commands answer nothing useful; the page answers with the id it removed. */
function deleteRow(command: string, base: string) {
  return {
    command,
    removes: (id: string) => id,
    args: (id: string) => ({ id }),
    http: (id: string): HttpRequest => ({ method: 'DELETE', path: `${base}/${seg(id)}` }),
  };
}

export const dataCalls = {
  loadAll: {
    command: 'load_all',
    reads: 'snapshot',
    args: () => undefined,
    http: (): HttpRequest => ({ method: 'GET', path: '/data' }),
  },
  createArea: {
    command: 'create_area',
    args: (area: Area) => pick(area, areaKeys),
    http: (area: Area): HttpRequest => ({ method: 'POST', path: '/areas', body: area }),
  },
  updateArea: updateRow<Area>('update_area', '/areas'),
  deleteArea: deleteRow('delete_area', '/areas'),
  createProject: {
    command: 'create_project',
    args: (project: Project) => pick(project, projectKeys),
    http: (project: Project): HttpRequest => ({ method: 'POST', path: '/projects', body: project }),
  },
  updateProject: updateRow<Project>('update_project', '/projects'),
  deleteProject: deleteRow('delete_project', '/projects'),
  createHeading: {
    command: 'create_heading',
    args: (heading: Heading) => pick(heading, headingKeys),
    http: (heading: Heading): HttpRequest => ({ method: 'POST', path: '/headings', body: heading }),
  },
  updateHeading: updateRow<Heading>('update_heading', '/headings'),
  deleteHeading: deleteRow('delete_heading', '/headings'),
  createTask: {
    command: 'create_task',
    args: (task: Task) => ({ data: task }),
    http: (task: Task): HttpRequest => ({ method: 'POST', path: '/tasks', body: task }),
  },
  updateTask: updateRow<Task>('update_task', '/tasks'),
  deleteTask: deleteRow('delete_task', '/tasks'),
  createChecklistItem: {
    command: 'create_checklist_item',
    args: (taskId: string, item: ChecklistItem) => ({ taskId, data: item }),
    http: (taskId: string, item: ChecklistItem): HttpRequest => ({ method: 'POST', path: `/tasks/${seg(taskId)}/checklist`, body: item }),
  },
  updateChecklistItem: {
    command: 'update_checklist_item',
    args: (taskId: string, itemId: string, patch: Patch<ChecklistItem>) => ({ taskId, itemId, data: encodePatch(patch) }),
    http: (taskId: string, itemId: string, patch: Patch<ChecklistItem>): HttpRequest => ({
      method: 'PATCH',
      path: `/tasks/${seg(taskId)}/checklist/${seg(itemId)}`,
      body: encodePatch(patch),
    }),
  },
  deleteChecklistItem: {
    command: 'delete_checklist_item',
    removes: (_taskId: string, itemId: string) => itemId,
    args: (taskId: string, itemId: string) => ({ taskId, itemId }),
    http: (taskId: string, itemId: string): HttpRequest => ({ method: 'DELETE', path: `/tasks/${seg(taskId)}/checklist/${seg(itemId)}` }),
  },
  replaceTags: {
    command: 'replace_tags',
    args: (list: TagDef[]) => ({ tags: list }),
    http: (list: TagDef[]): HttpRequest => ({ method: 'PUT', path: '/tags', body: list }),
  },
  createTag: {
    command: 'create_tag',
    args: (tag: { label: string; color: string }) => ({ ...tag }),
    http: (tag: { label: string; color: string }): HttpRequest => ({ method: 'POST', path: '/tags', body: tag }),
  },
  updateTag: updateRow<TagDef>('update_tag', '/tags'),
  deleteTag: deleteRow('delete_tag', '/tags'),
  createTimeBlock: {
    command: 'create_timeblock',
    args: timeBlockArgs,
    http: (block: TimeBlock): HttpRequest => ({ method: 'POST', path: '/timeblocks', body: timeBlockArgs(block) }),
  },
  updateTimeBlock: updateRow<TimeBlock>('update_timeblock', '/timeblocks'),
  deleteTimeBlock: deleteRow('delete_timeblock', '/timeblocks'),
  importRecords: {
    command: 'import_records',
    args: (records: ImportRecords) => ({ ...records }),
    http: (records: ImportRecords): HttpRequest => ({ method: 'POST', path: '/import', body: records }),
  },
} as const satisfies Record<string, CallRow<never[]>>;

/** What each row holds for the mappings to be built from it. */
export interface CallRow<P extends unknown[] = unknown[]> {
  command: string;
  args(...params: P): Record<string, unknown> | undefined;
  http(...params: P): HttpRequest;
  /** The one read: its reply is the whole snapshot. */
  reads?: 'snapshot';
  /** Deletes: the id the reply names. */
  removes?(...params: P): string;
}

/** A row as the mappings read it: they pass the caller's parameters through unread. */
export function callRow(method: keyof typeof dataCalls): CallRow {
  return dataCalls[method] as unknown as CallRow;
}
