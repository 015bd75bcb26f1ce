// The lists the views draw, derived from the client copy. All pure: the caller memoises them.
import type { Area, Project, TagDef, Task } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import { isAfterToday, isOverdue, isScheduledByToday } from './days';
import {
  focusFilterKeys,
  isOpen,
  matchesSearch,
  passesFilter,
  plannedDay,
  scheduleGroupLabel,
  scheduleGroupRank,
  type FilterInput,
  type FocusFilter,
} from './focus';

export interface Lookups {
  projectById: Map<string, Project>;
  taskById: Map<string, Task>;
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

const bySortOrder = <T extends { sortOrder: number }>(a: T, b: T) => a.sortOrder - b.sortOrder;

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

/** The projects the Task View shows, or 'all' when nothing narrows them. */
export function visibleProjects(
  tasks: readonly Task[],
  projects: readonly Project[],
  filter: FilterInput,
  hideEmptyColumns: boolean,
): Set<string> | 'all' {
  if (filter.projectId) return new Set([filter.projectId]);
  let visible: Set<string> | undefined;
  if (hideEmptyColumns) {
    visible = new Set(tasks.filter((t) => passesFilter(t, filter)).map((t) => t.projectId));
  }
  if (filter.areaId) {
    const inArea = projects.filter((p) => p.areaId === filter.areaId && (!visible || visible.has(p.id)));
    visible = new Set(inArea.map((p) => p.id));
  }
  return visible ?? 'all';
}

function isVisible(visible: Set<string> | 'all', id: string): boolean {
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
  ordered: Project[];
  groups: AreaGroup[];
  visible: Set<string> | 'all';
  filter: FilterInput;
  search: string;
  hideInbox: boolean;
  groupByArea: boolean;
}

/** The task ids of each shown column, in column order, empty columns dropped. */
export function taskViewColumns(input: TaskViewInput): Column[] {
  const { lookups, filter, search } = input;
  const columnOf = (projectId: string): Column => ({
    projectId,
    taskIds: (lookups.tasksByProject.get(projectId) ?? [])
      .filter((t) => passesFilter(t, filter) && matchesSearch(t, search))
      .sort(byPlannedDay(filter.today))
      .map((t) => t.id),
  });
  const columns: Column[] = [];
  if (lookups.inboxProject && !input.hideInbox) columns.push(columnOf(INBOX_PROJECT_ID));
  const projects = input.groupByArea
    ? input.groups.filter((g) => !g.area.collapsed).flatMap((g) => g.projects)
    : input.ordered;
  for (const project of projects) if (isVisible(input.visible, project.id)) columns.push(columnOf(project.id));
  return columns.filter((c) => c.taskIds.length > 0);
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
    (lookups.tasksByProject.get(projectId) ?? [])
      .filter((t) => passesFilter(t, filter) && matchesSearch(t, search))
      .sort(bySortOrder);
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

export type SidebarEntry =
  | { kind: 'filter'; filter: FocusFilter }
  | { kind: 'tag'; label: string }
  | { kind: 'area'; id: string }
  | { kind: 'project'; id: string };

export interface SidebarInput {
  visibleFocusFilters: readonly FocusFilter[];
  overdueCount: number;
  focusCollapsed: boolean;
  tagFilterCollapsed: boolean;
  projectsCollapsed: boolean;
  collapsedAreas: ReadonlySet<string>;
  tags: readonly TagDef[];
  lookups: Lookups;
}

/** The sidebar entries in the order keyboard navigation walks them. */
export function sidebarNavigation(input: SidebarInput): SidebarEntry[] {
  const entries: SidebarEntry[] = [];
  if (!input.focusCollapsed) {
    for (const filter of focusFilterKeys) {
      if (!input.visibleFocusFilters.includes(filter)) continue;
      if (filter === 'overdue' && input.overdueCount <= 0) continue;
      entries.push({ kind: 'filter', filter });
    }
    if (!input.tagFilterCollapsed) for (const tag of input.tags) entries.push({ kind: 'tag', label: tag.label });
  }
  if (!input.projectsCollapsed) {
    for (const area of [...input.lookups.nonInboxAreas].sort(bySortOrder)) {
      entries.push({ kind: 'area', id: area.id });
      if (input.collapsedAreas.has(area.id)) continue;
      for (const project of [...(input.lookups.projectsByArea.get(area.id) ?? [])].sort(bySortOrder)) {
        entries.push({ kind: 'project', id: project.id });
      }
    }
  }
  return entries;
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
