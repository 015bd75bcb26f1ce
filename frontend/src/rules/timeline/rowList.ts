// The timeline's rows top to bottom: the Inbox, then each area and its projects, each with the
// tasks that pass the filter and the search.
import type { Area, Project, Task } from '../../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../../model/types';
import { matchesSearch, passesFilter, type FilterInput } from '../focus';
import { bySortOrder, NO_TASKS, type Lookups } from '../lookups';

export type TimelineRow =
  | { kind: 'inbox-header'; taskCount: number; collapsed: boolean }
  | { kind: 'area-header'; area: Area; taskCount: number }
  | { kind: 'project-header'; project: Project; taskCount: number; collapsed: boolean; tasks: readonly Task[] }
  | { kind: 'task'; task: Task };

export interface TimelineInput {
  areas: readonly Area[];
  lookups: Lookups;
  filter: FilterInput;
  search: string;
  hideInbox: boolean;
  collapsedProjects: ReadonlySet<string>;
  /** A memoised `shownTasks`, so a task change filters and sorts only its own project's tasks again. */
  shownOf?: typeof shownTasks;
  /** The rows made last time: a header whose figures are the same is kept, so its row is not drawn again. */
  previous?: readonly TimelineRow[];
}

/** A project's rows: its tasks that pass the filter and the search, by sortOrder. */
export function shownTasks(tasks: readonly Task[], filter: FilterInput, search: string): readonly Task[] {
  return tasks.filter((t) => passesFilter(t, filter) && matchesSearch(t, search)).sort(bySortOrder);
}

// A project's task rows are the same objects for as long as its shown tasks are the same list,
// so rows that did not change compare equal and a change makes rows for its own project only.
const taskRowRuns = new WeakMap<readonly Task[], readonly TimelineRow[]>();
function taskRows(tasks: readonly Task[]): readonly TimelineRow[] {
  let rows = taskRowRuns.get(tasks);
  if (!rows) taskRowRuns.set(tasks, (rows = tasks.map((task) => ({ kind: 'task', task }))));
  return rows;
}

// The header rows of a row list by key, so the next list finds them without walking every row.
const headersOf = new WeakMap<readonly TimelineRow[], ReadonlyMap<string, TimelineRow>>();

const headerKey = (row: TimelineRow) =>
  row.kind === 'area-header' ? `a:${row.area.id}` : row.kind === 'project-header' ? `p:${row.project.id}` : row.kind;

function sameHeader(a: TimelineRow, b: TimelineRow): boolean {
  if (a.kind === 'inbox-header' && b.kind === 'inbox-header') return a.taskCount === b.taskCount && a.collapsed === b.collapsed;
  if (a.kind === 'area-header' && b.kind === 'area-header') return a.area === b.area && a.taskCount === b.taskCount;
  if (a.kind === 'project-header' && b.kind === 'project-header')
    return a.project === b.project && a.taskCount === b.taskCount && a.collapsed === b.collapsed && a.tasks === b.tasks;
  return false;
}

export function timelineRows(input: TimelineInput): TimelineRow[] {
  const { lookups, filter, search, shownOf = shownTasks } = input;
  const earlier = (input.previous && headersOf.get(input.previous)) ?? new Map<string, TimelineRow>();
  const headers = new Map<string, TimelineRow>();
  const kept = (row: TimelineRow) => {
    const before = earlier.get(headerKey(row));
    const header = before && sameHeader(before, row) ? before : row;
    headers.set(headerKey(header), header);
    return header;
  };
  const counting = (projectId: string) => shownOf(lookups.tasksByProject.get(projectId) ?? NO_TASKS, filter, search);
  const runs: (readonly TimelineRow[])[] = [];
  const shownPerProject = (projects: readonly Project[]) => projects.map((project) => ({ project, tasks: counting(project.id) }));
  const projectRuns = (perProject: readonly { project: Project; tasks: readonly Task[] }[]) => {
    for (const { project, tasks } of perProject) {
      const collapsed = input.collapsedProjects.has(project.id);
      runs.push([kept({ kind: 'project-header', project, taskCount: tasks.length, collapsed, tasks })]);
      if (!collapsed) runs.push(taskRows(tasks));
    }
  };
  // The Inbox area's other projects follow the Inbox's own tasks and fold with them; with the
  // Inbox hidden they come under their area's header like any other area's projects.
  const inboxArea = input.areas.find((a) => a.id === INBOX_AREA_ID);
  if (!input.hideInbox) {
    const inboxTasks = counting(INBOX_PROJECT_ID);
    const collapsed = inboxArea?.collapsed ?? false;
    runs.push([kept({ kind: 'inbox-header', taskCount: inboxTasks.length, collapsed })]);
    if (!collapsed) {
      runs.push(taskRows(inboxTasks));
      projectRuns(shownPerProject(lookups.inboxAreaProjects));
    }
  }
  const areas = input.hideInbox ? lookups.listedAreas : lookups.nonInboxAreas;
  for (const area of areas) {
    const projects = area.id === INBOX_AREA_ID ? lookups.inboxAreaProjects : [...(lookups.projectsByArea.get(area.id) ?? [])].sort(bySortOrder);
    const perProject = shownPerProject(projects);
    const taskCount = perProject.reduce((sum, p) => sum + p.tasks.length, 0);
    runs.push([kept({ kind: 'area-header', area, taskCount })]);
    if (!area.collapsed) projectRuns(perProject);
  }
  const rows = ([] as TimelineRow[]).concat(...runs);
  headersOf.set(rows, headers);
  return rows;
}
