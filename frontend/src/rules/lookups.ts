// The client copy indexed for the views: projects, tasks and tag colours by id, projects by area
// and tasks by project. Kept up to date from what a task change changed, not built afresh.
import type { Area, Project, TagDef, Task } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import type { TaskChanges } from './taskChanges';

export interface Lookups {
  projectById: Map<string, Project>;
  taskById: ReadonlyMap<string, Task>;
  tagColorByLabel: Map<string, string>;
  /** Non-archived projects per area id, in state order. */
  projectsByArea: Map<string, Project[]>;
  /** Tasks per project id, in state order. */
  tasksByProject: Map<string, Task[]>;
  inboxProject: Project | undefined;
  /** Every area but the Inbox area, in state order. */
  nonInboxAreas: Area[];
  /**
   * The areas whose projects the views list, in state order: every area but the Inbox area, and
   * the Inbox area too while it holds projects besides the Inbox (an import without an area
   * column puts its new projects there), so that no project the store holds is out of reach.
   */
  listedAreas: Area[];
  /** The Inbox area's non-archived projects but the Inbox project, by sortOrder. */
  inboxAreaProjects: Project[];
}

function groupBy<T>(items: readonly T[], key: (item: T) => string): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const item of items) {
    const k = key(item);
    const group = groups.get(k);
    if (group) group.push(item);
    else groups.set(k, [item]);
  }
  return groups;
}

export function buildLookups(areas: readonly Area[], projects: readonly Project[], tasks: readonly Task[], tags: readonly TagDef[]): Lookups {
  const projectsByArea = groupBy(
    projects.filter((p) => !p.archived),
    (p) => p.areaId,
  );
  const inboxAreaProjects = (projectsByArea.get(INBOX_AREA_ID) ?? []).filter((p) => p.id !== INBOX_PROJECT_ID).sort(bySortOrder);
  const nonInboxAreas = areas.filter((a) => a.id !== INBOX_AREA_ID);
  return {
    projectById: new Map(projects.map((p) => [p.id, p])),
    taskById: new Map(tasks.map((t) => [t.id, t])),
    tagColorByLabel: new Map(tags.map((t) => [t.label, t.color])),
    projectsByArea,
    tasksByProject: groupBy(tasks, (t) => t.projectId),
    inboxProject: projects.find((p) => p.id === INBOX_PROJECT_ID),
    nonInboxAreas,
    listedAreas: inboxAreaProjects.length > 0 ? [...areas] : nonInboxAreas,
    inboxAreaProjects,
  };
}

/**
 * The lookups after `changes` to the task list, now `tasks`: every part the tasks do not touch is
 * the previous object, and only the projects a changed task was or is in get a new task list.
 */
export function updateLookups(previous: Lookups, tasks: readonly Task[], changes: TaskChanges): Lookups {
  const changed = new Map<string, Task | undefined>();
  for (const task of changes.removed) changed.set(task.id, undefined);
  for (const task of changes.added) changed.set(task.id, task);
  return {
    ...previous,
    taskById: layeredTaskMap(previous.taskById, changed),
    tasksByProject: updateTasksByProject(previous.tasksByProject, tasks, changes),
  };
}

function updateTasksByProject(previous: ReadonlyMap<string, Task[]>, tasks: readonly Task[], changes: TaskChanges): Map<string, Task[]> {
  const next = new Map(previous);
  const { removed, added } = changes;
  // The usual step: tasks replaced in place within their projects; their lists are copied with the new objects.
  const inPlace = removed.length === added.length && removed.every((t, i) => t.id === added[i]!.id && t.projectId === added[i]!.projectId);
  if (inPlace) {
    for (const [i, old] of removed.entries()) {
      const list = [...(next.get(old.projectId) ?? [])];
      const at = list.indexOf(old);
      if (at < 0) return groupBy(tasks, (t) => t.projectId);
      list[at] = added[i]!;
      next.set(old.projectId, list);
    }
    return next;
  }
  const touched = new Set([...removed, ...added].map((t) => t.projectId));
  for (const id of touched) next.delete(id);
  for (const task of tasks) {
    if (!touched.has(task.projectId)) continue;
    const group = next.get(task.projectId);
    if (group) group.push(task);
    else next.set(task.projectId, [task]);
  }
  return next;
}

/** Beyond this many entries changed since the last whole map, the next change builds a whole one. */
const MAX_LAYERED = 500;
const layers = new WeakMap<ReadonlyMap<string, Task>, { base: ReadonlyMap<string, Task>; changed: ReadonlyMap<string, Task | undefined> }>();

/**
 * `base` with `changed` laid over it (undefined: removed), made in time proportional to the
 * change rather than to the store. Reads by id go to the layer, then the base; anything that
 * walks the whole map builds it once.
 */
export function layeredTaskMap(base: ReadonlyMap<string, Task>, changed: ReadonlyMap<string, Task | undefined>): ReadonlyMap<string, Task> {
  const below = layers.get(base);
  const root = below ? below.base : base;
  const all = below ? new Map([...below.changed, ...changed]) : new Map(changed);
  if (all.size > MAX_LAYERED) {
    const whole = new Map(base);
    for (const [id, task] of changed) {
      if (task) whole.set(id, task);
      else whole.delete(id);
    }
    return whole;
  }
  let whole: Map<string, Task> | undefined;
  const materialised = () => {
    if (!whole) {
      whole = new Map(root);
      for (const [id, task] of all) {
        if (task) whole.set(id, task);
        else whole.delete(id);
      }
    }
    return whole;
  };
  const get = (id: string) => (all.has(id) ? all.get(id) : root.get(id));
  const map: ReadonlyMap<string, Task> = {
    get,
    has: (id) => get(id) !== undefined,
    get size() {
      return materialised().size;
    },
    forEach: (fn, thisArg) => materialised().forEach((value, key) => fn.call(thisArg, value, key, map)),
    entries: () => materialised().entries(),
    keys: () => materialised().keys(),
    values: () => materialised().values(),
    [Symbol.iterator]: () => materialised()[Symbol.iterator](),
  };
  layers.set(map, { base: root, changed: all });
  return map;
}

/** The one empty task list, so that an empty result keeps its identity. */
export const NO_TASKS: readonly Task[] = [];

/** A project's tasks in state order; the same empty list for a project without any. */
export function tasksOfProject(lookups: Lookups, projectId: string): readonly Task[] {
  return lookups.tasksByProject.get(projectId) ?? NO_TASKS;
}

export const bySortOrder = <T extends { sortOrder: number }>(a: T, b: T) => a.sortOrder - b.sortOrder;

/** Whether two lists hold the same objects in the same order. */
export const sameItems = <T>(a: readonly T[], b: readonly T[]) => a === b || (a.length === b.length && a.every((item, i) => item === b[i]));
