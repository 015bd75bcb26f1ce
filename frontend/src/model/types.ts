// The records as the store sends them. Optional members are absent, never null, once they
// reach the client copy; a patch may carry null (or undefined) to clear a member.

/** The five statuses, in the order the status choices list them; the store holds the same five. */
export const taskStatuses = ['open', 'in_progress', 'paused', 'completed', 'cancelled'] as const;
export type TaskStatus = (typeof taskStatuses)[number];
export type ColorName = 'slate' | 'amber' | 'teal' | 'violet' | 'cobalt' | 'emerald';

export interface Area {
  id: string;
  title: string;
  color: string;
  collapsed: boolean;
  sortOrder: number;
  description?: string;
}

export interface Project {
  id: string;
  areaId: string;
  title: string;
  color: string;
  sortOrder: number;
  archived: boolean;
  description?: string;
}

export interface Heading {
  id: string;
  projectId: string;
  title: string;
  sortOrder: number;
}

export interface ChecklistItem {
  id: string;
  text: string;
  done: boolean;
}

export interface Task {
  id: string;
  projectId: string;
  title: string;
  status: TaskStatus;
  when?: string;
  deadline?: string;
  start?: string;
  end?: string;
  notes?: string;
  tags: string[];
  checklist: ChecklistItem[];
  headingId?: string;
  sortOrder: number;
  recurring?: string;
}

/** A tag as the page holds it: store definitions carry `id` and `sortOrder`, fallbacks do not. */
export interface TagDef {
  id?: string;
  label: string;
  color: string;
  sortOrder?: number;
}

export interface TimeBlock {
  id: string;
  title: string;
  startSlot: number;
  endSlot: number;
  color: string;
  taskId?: string;
  date?: string;
}

/** The snapshot of `load_all`; any list may be missing from a reply. */
export interface Snapshot {
  areas?: Area[];
  projects?: Project[];
  headings?: Heading[];
  tasks?: Partial<Task>[];
  tagDefinitions?: TagDef[];
  timeBlocks?: TimeBlock[];
}

/** A partial change: present keys change, a key set to null or undefined clears the member. */
export type Patch<T> = { [K in keyof T]?: T[K] | null };
export type TaskPatch = Patch<Omit<Task, 'id'>>;

export const INBOX_AREA_ID = 'area-inbox';
export const INBOX_PROJECT_ID = 'project-inbox';
