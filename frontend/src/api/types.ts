import type { Area, ChecklistItem, Heading, Patch, Project, Snapshot, TagDef, Task, TimeBlock } from '../model/types';

/** Every data call resolves to this envelope. */
export interface Reply<T = unknown> {
  data: T;
}

/** All reads and writes of the page's data. Callers never read the reply of a change. */
export interface DataApi {
  loadAll(): Promise<Reply<Snapshot>>;
  createArea(area: Area): Promise<Reply>;
  updateArea(id: string, patch: Patch<Area>): Promise<Reply>;
  deleteArea(id: string): Promise<Reply<{ id: string }>>;
  createProject(project: Project): Promise<Reply>;
  updateProject(id: string, patch: Patch<Project>): Promise<Reply>;
  deleteProject(id: string): Promise<Reply<{ id: string }>>;
  createHeading(heading: Heading): Promise<Reply>;
  updateHeading(id: string, patch: Patch<Heading>): Promise<Reply>;
  deleteHeading(id: string): Promise<Reply<{ id: string }>>;
  createTask(task: Task): Promise<Reply>;
  updateTask(id: string, patch: Patch<Task>): Promise<Reply>;
  deleteTask(id: string): Promise<Reply<{ id: string }>>;
  createChecklistItem(taskId: string, item: ChecklistItem): Promise<Reply>;
  updateChecklistItem(taskId: string, itemId: string, patch: Patch<ChecklistItem>): Promise<Reply>;
  deleteChecklistItem(taskId: string, itemId: string): Promise<Reply<{ id: string }>>;
  replaceTags(list: TagDef[]): Promise<Reply>;
  createTag(tag: { label: string; color: string }): Promise<Reply>;
  updateTag(id: string, patch: Patch<TagDef>): Promise<Reply>;
  deleteTag(id: string): Promise<Reply<{ id: string }>>;
  createTimeBlock(block: TimeBlock): Promise<Reply>;
  updateTimeBlock(id: string, patch: Patch<TimeBlock>): Promise<Reply>;
  deleteTimeBlock(id: string): Promise<Reply<{ id: string }>>;
}

export type DataApiMethod = keyof DataApi;

export const dataApiMethods: readonly DataApiMethod[] = [
  'loadAll',
  'createArea',
  'updateArea',
  'deleteArea',
  'createProject',
  'updateProject',
  'deleteProject',
  'createHeading',
  'updateHeading',
  'deleteHeading',
  'createTask',
  'updateTask',
  'deleteTask',
  'createChecklistItem',
  'updateChecklistItem',
  'deleteChecklistItem',
  'replaceTags',
  'createTag',
  'updateTag',
  'deleteTag',
  'createTimeBlock',
  'updateTimeBlock',
  'deleteTimeBlock',
];
