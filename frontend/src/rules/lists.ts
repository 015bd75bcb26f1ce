// The lists the views draw, derived from the client copy. All pure: the caller memoises them.
import type { Area, Project, TagDef, Task } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import { isAfterToday, isOverdue, isScheduledByToday } from './days';
import { isOpen, matchesSearch, passesFilter, plannedDay, scheduleGroupLabel, scheduleGroupRank, type FilterInput } from './focus';
import { type FocusFilter } from '../model/tables';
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
  return {
    projectById: new Map(projects.map((p) => [p.id, p])),
    taskById: new Map(tasks.map((t) => [t.id, t])),
    tagColorByLabel: new Map(tags.map((t) => [t.label, t.color])),
    projectsByArea: groupBy(
      projects.filter((p) => !p.archived),
      (p) => p.areaId,
    ),
    tasksByProject: groupBy(tasks, (t) => t.projectId),
    inboxProject: projects.find((p) => p.id === INBOX_PROJECT_ID),
    nonInboxAreas: areas.filter((a) => a.id !== INBOX_AREA_ID),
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

const NO_TASKS: readonly Task[] = [];

/** A project's tasks in state order; the same empty list for a project without any. */
export function tasksOfProject(lookups: Lookups, projectId: string): readonly Task[] {
  return lookups.tasksByProject.get(projectId) ?? NO_TASKS;
}

export const bySortOrder = <T extends { sortOrder: number }>(a: T, b: T) => a.sortOrder - b.sortOrder;

/** Non-archived projects but the Inbox, in the user's column order, then the rest in state order. */
export function orderedProjects(projects: readonly Project[], columnOrder: readonly string[]): Project[] {
  const candidates = projects.filter((p) => !p.archived && p.id !== INBOX_PROJECT_ID);
  if (columnOrder.length === 0) return candidates;
  const byId = new Map(candidates.map((p) => [p.id, p]));
  const ordered: Project[] = [];
  for (const id of columnOrder) {
    const project = byId.get(id);
    if (project) {
      ordered.push(project);
      byId.delete(id);
    }
  }
  return ordered.concat(candidates.filter((p) => byId.has(p.id)));
}

export interface AreaGroup {
  area: Area;
  projects: Project[];
}

/** Non-Inbox areas by sortOrder, each with its ordered projects; areas without projects are left out. */
export function areaGroups(nonInboxAreas: readonly Area[], ordered: readonly Project[]): AreaGroup[] {
  return [...nonInboxAreas]
    .sort(bySortOrder)
    .map((area) => ({ area, projects: ordered.filter((p) => p.areaId === area.id) }))
    .filter((group) => group.projects.length > 0);
}

/** Whether any of a project's tasks passes the filter. */
export function anyTaskPasses(tasks: readonly Task[], filter: FilterInput): boolean {
  return tasks.some((t) => passesFilter(t, filter));
}

/**
 * The projects the Task View shows, or 'all' when nothing narrows them. `anyPasses` may be a
 * memoised `anyTaskPasses`, so a task change looks again only at its own project.
 */
export function visibleProjects(
  lookups: Lookups,
  projects: readonly Project[],
  filter: FilterInput,
  hideEmptyColumns: boolean,
  anyPasses: typeof anyTaskPasses = anyTaskPasses,
): Set<string> | 'all' {
  if (filter.projectId) return new Set([filter.projectId]);
  let visible: Set<string> | undefined;
  if (hideEmptyColumns) {
    visible = new Set();
    for (const [projectId, tasks] of lookups.tasksByProject) if (anyPasses(tasks, filter)) visible.add(projectId);
  }
  if (filter.areaId) {
    const inArea = projects.filter((p) => p.areaId === filter.areaId && (!visible || visible.has(p.id)));
    visible = new Set(inArea.map((p) => p.id));
  }
  return visible ?? 'all';
}

function isVisible(visible: ReadonlySet<string> | 'all', id: string): boolean {
  return visible === 'all' || visible.has(id);
}

/** Planned days first by date, then tasks without one; ties by sortOrder. */
function byPlannedDay(today: string) {
  return (a: Task, b: Task) => {
    const da = plannedDay(a, today);
    const db = plannedDay(b, today);
    if (da !== db) {
      if (da === undefined) return 1;
      if (db === undefined) return -1;
      return da < db ? -1 : 1;
    }
    return a.sortOrder - b.sortOrder;
  };
}

export interface Column {
  projectId: string;
  taskIds: string[];
}

export interface TaskViewInput {
  lookups: Lookups;
  /** Projects in column order, without the Inbox and archived ones. */
  ordered: readonly Project[];
  groups: readonly AreaGroup[];
  visible: ReadonlySet<string> | 'all';
  filter: FilterInput;
  search: string;
  hideInbox: boolean;
  groupByArea: boolean;
  /** A memoised `columnTaskIds`, so a task change sorts only its own project's column again. */
  columnOf?: typeof columnTaskIds;
}

/** A column's task ids: its tasks that pass the filter and search, by planned day. */
export function columnTaskIds(tasks: readonly Task[], filter: FilterInput, search: string): string[] {
  return tasks
    .filter((t) => passesFilter(t, filter) && matchesSearch(t, search))
    .sort(byPlannedDay(filter.today))
    .map((t) => t.id);
}

export type TaskViewItem = { kind: 'column'; project: Project } | { kind: 'group'; area: Area; projects: Project[] };

/** What the Task View shows, left to right. */
export interface TaskBoard {
  /** The Inbox column, first; it stays even when empty. */
  inbox: Project | undefined;
  /** The columns after it, or the area groups holding them. A column stays when the search empties it. */
  items: TaskViewItem[];
  /** The task ids of each column on screen in display order, empty ones and those of collapsed groups left out. */
  columns: Column[];
}

/** The one algorithm of the Task View's columns: the layout drawn and the column lists the keyboard walks. */
export function taskViewBoard(input: TaskViewInput): TaskBoard {
  const { lookups, filter, search, visible, columnOf = columnTaskIds } = input;
  const shown = (project: Project) => isVisible(visible, project.id);
  const inbox = input.hideInbox ? undefined : lookups.inboxProject;
  const items: TaskViewItem[] = input.groupByArea
    ? input.groups.flatMap((group): TaskViewItem[] => {
        const projects = group.projects.filter(shown);
        return projects.length > 0 ? [{ kind: 'group', area: group.area, projects }] : [];
      })
    : input.ordered.filter(shown).map((project) => ({ kind: 'column', project }));
  const onScreen = items.flatMap((item) => (item.kind === 'column' ? [item.project] : item.area.collapsed ? [] : item.projects));
  if (inbox) onScreen.unshift(inbox);
  const columns = onScreen
    .map((project) => ({ projectId: project.id, taskIds: columnOf(tasksOfProject(lookups, project.id), filter, search) }))
    .filter((c) => c.taskIds.length > 0);
  return { inbox, items, columns };
}

/** Whether two lists hold the same objects in the same order. */
export const sameItems = <T>(a: readonly T[], b: readonly T[]) => a.length === b.length && a.every((item, i) => item === b[i]);

// The id list each column's task array was made from: a column whose id list is the same object
// (the memoised columns keep it while the project's tasks are unchanged) holds the same tasks.
const madeFrom = new WeakMap<readonly Task[], readonly string[]>();

/** Reuses the previous array of a column whose tasks are the same objects, so that column is not drawn again. */
export function stableColumnTasks(
  columns: readonly Column[],
  taskById: ReadonlyMap<string, Task>,
  previous: ReadonlyMap<string, readonly Task[]>,
): Map<string, readonly Task[]> {
  const next = new Map<string, readonly Task[]>();
  for (const column of columns) {
    const before = previous.get(column.projectId);
    if (before !== undefined && madeFrom.get(before) === column.taskIds) {
      next.set(column.projectId, before);
      continue;
    }
    const tasks: Task[] = [];
    for (const id of column.taskIds) {
      const task = taskById.get(id);
      if (task) tasks.push(task);
    }
    const kept = before !== undefined && sameItems(before, tasks) ? before : tasks;
    madeFrom.set(kept, column.taskIds);
    next.set(column.projectId, kept);
  }
  return next;
}

/** The tasks a column draws; none for a column the search emptied. */
export function tasksOf(columnTasks: ReadonlyMap<string, readonly Task[]>, projectId: string): readonly Task[] {
  return columnTasks.get(projectId) ?? NO_TASKS;
}

export type TimelineRow =
  | { kind: 'inbox-header'; taskCount: number; collapsed: boolean }
  | { kind: 'area-header'; area: Area; taskCount: number }
  | { kind: 'project-header'; project: Project; taskCount: number; collapsed: boolean; tasks: Task[] }
  | { kind: 'task'; task: Task };

export interface TimelineInput {
  areas: readonly Area[];
  lookups: Lookups;
  filter: FilterInput;
  search: string;
  hideInbox: boolean;
  collapsedProjects: ReadonlySet<string>;
}

export function timelineRows(input: TimelineInput): TimelineRow[] {
  const { lookups, filter, search } = input;
  const counting = (projectId: string) =>
    (lookups.tasksByProject.get(projectId) ?? []).filter((t) => passesFilter(t, filter) && matchesSearch(t, search)).sort(bySortOrder);
  const rows: TimelineRow[] = [];
  if (!input.hideInbox) {
    const inboxTasks = counting(INBOX_PROJECT_ID);
    const collapsed = input.areas.find((a) => a.id === INBOX_AREA_ID)?.collapsed ?? false;
    rows.push({ kind: 'inbox-header', taskCount: inboxTasks.length, collapsed });
    if (!collapsed) for (const task of inboxTasks) rows.push({ kind: 'task', task });
  }
  for (const area of lookups.nonInboxAreas) {
    const projects = [...(lookups.projectsByArea.get(area.id) ?? [])].sort(bySortOrder);
    const perProject = projects.map((project) => ({ project, tasks: counting(project.id) }));
    const taskCount = perProject.reduce((sum, p) => sum + p.tasks.length, 0);
    rows.push({ kind: 'area-header', area, taskCount });
    if (area.collapsed) continue;
    for (const { project, tasks } of perProject) {
      const collapsed = input.collapsedProjects.has(project.id);
      rows.push({ kind: 'project-header', project, taskCount: tasks.length, collapsed, tasks });
      if (!collapsed) for (const task of tasks) rows.push({ kind: 'task', task });
    }
  }
  return rows;
}

/** The timebox's own reading of a focus filter: open tasks only, no selection. */
function timeboxPasses(task: Task, focus: FocusFilter, today: string): boolean {
  switch (focus) {
    case 'today':
      return isScheduledByToday(task.when, today) || task.deadline === today;
    case 'upcoming':
      return isAfterToday(task.when, today) || isAfterToday(task.deadline, today);
    case 'anytime':
      return true;
    case 'someday':
      return !task.when && !task.deadline;
    case 'in_progress':
      return task.status === 'in_progress' || task.status === 'paused';
    case 'logbook':
      return false;
    case 'overdue':
      return isOverdue(task.deadline, today);
  }
}

const collator = new Intl.Collator();

function timeboxDateKey(task: Task, today: string): string {
  const planned = plannedDay(task, today);
  if (planned && task.deadline) return planned < task.deadline ? planned : task.deadline;
  return planned || task.deadline || 'zzzz';
}

/** The tasks beside the day planner, by schedule group, then date; before the search is applied. */
export function timeboxTasks(tasks: readonly Task[], focus: FocusFilter, tag: string | undefined, today: string): Task[] {
  const listed = tasks.filter(
    (task) =>
      isOpen(task) &&
      (!tag || task.tags.includes(tag)) &&
      ((task.projectId === INBOX_PROJECT_ID && focus !== 'logbook') || timeboxPasses(task, focus, today)),
  );
  const keyed = listed.map((task) => ({
    task,
    rank: scheduleGroupRank(scheduleGroupLabel(task, today)),
    key: timeboxDateKey(task, today),
  }));
  keyed.sort((a, b) => a.rank - b.rank || collator.compare(a.key, b.key));
  return keyed.map((k) => k.task);
}

/** The timebox task list as shown, with the search applied. */
export function searchTimebox(list: readonly Task[], search: string): Task[] {
  return search ? list.filter((t) => matchesSearch(t, search)) : [...list];
}
