// The desktop mapping of every data call onto one native command. Loaded on demand, so a page
// served outside the shell never loads it.
import type { Area, ChecklistItem, Heading, Project, Task, TimeBlock } from '../model/types';
import type { DataApi, Reply } from './types';
import { encodePatch } from './patch';
import { invoke } from '../shell/core';

async function send<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<Reply<T>> {
  return { data: (await invoke(cmd, args)) as T };
}

async function remove(cmd: string, args: Record<string, unknown>, id: string): Promise<Reply<{ id: string }>> {
  await send(cmd, args);
  return { data: { id } };
}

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

function timeBlockArgs(block: TimeBlock): Record<string, unknown> {
  const args = pick(block, blockKeys);
  if (block.taskId) args.taskId = block.taskId;
  if (block.date) args.date = block.date;
  return args;
}

export const api: DataApi = {
  loadAll: () => send('load_all'),
  createArea: (area) => send('create_area', pick(area, areaKeys)),
  updateArea: (id, patch) => send('update_area', { id, data: encodePatch(patch) }),
  deleteArea: (id) => remove('delete_area', { id }, id),
  createProject: (project) => send('create_project', pick(project, projectKeys)),
  updateProject: (id, patch) => send('update_project', { id, data: encodePatch(patch) }),
  deleteProject: (id) => remove('delete_project', { id }, id),
  createHeading: (heading) => send('create_heading', pick(heading, headingKeys)),
  updateHeading: (id, patch) => send('update_heading', { id, data: encodePatch(patch) }),
  deleteHeading: (id) => remove('delete_heading', { id }, id),
  createTask: (task: Task) => send('create_task', { data: task }),
  updateTask: (id, patch) => send('update_task', { id, data: encodePatch(patch) }),
  deleteTask: (id) => remove('delete_task', { id }, id),
  createChecklistItem: (taskId, item: ChecklistItem) => send('create_checklist_item', { taskId, data: item }),
  updateChecklistItem: (taskId, itemId, patch) =>
    send('update_checklist_item', { taskId, itemId, data: encodePatch(patch) }),
  deleteChecklistItem: (taskId, itemId) => remove('delete_checklist_item', { taskId, itemId }, itemId),
  replaceTags: (list) => send('replace_tags', { tags: list }),
  createTag: (tag) => send('create_tag', { ...tag }),
  updateTag: (id, patch) => send('update_tag', { id, data: encodePatch(patch) }),
  deleteTag: (id) => remove('delete_tag', { id }, id),
  createTimeBlock: (block) => send('create_timeblock', timeBlockArgs(block)),
  updateTimeBlock: (id, patch) => send('update_timeblock', { id, data: encodePatch(patch) }),
  deleteTimeBlock: (id) => remove('delete_timeblock', { id }, id),
};
