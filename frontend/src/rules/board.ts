// The Task View's board: its columns in the user's order, grouped by area or not, and the task
// ids each column shows. All pure: the caller memoises them.
import type { Area, Project, Task } from '../model/types';
import { INBOX_PROJECT_ID } from '../model/types';
import { matchesSearch, passesFilter, plannedDay, type FilterInput } from './focus';
import { bySortOrder, NO_TASKS, sameItems, tasksOfProject, type Lookups } from './lookups';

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

/**
 * The listed areas by sortOrder, each with its ordered projects; areas without projects are left
 * out (so the Inbox area shows only for projects besides the Inbox, which is never among them).
 */
export function areaGroups(listedAreas: readonly Area[], ordered: readonly Project[]): AreaGroup[] {
  return [...listedAreas]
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
