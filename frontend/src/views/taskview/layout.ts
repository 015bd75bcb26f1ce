// Which columns the Task View shows, left to right. Unlike the navigation lists, a column stays
// when its tasks are all filtered out by the search, and the Inbox column stays even when empty.
import type { Area, Project, Task } from '../../model/types';
import type { AreaGroup } from '../../rules/lists';

export type TaskViewItem = { kind: 'column'; project: Project } | { kind: 'group'; area: Area; projects: Project[] };

export interface TaskViewLayout {
  inbox: Project | undefined;
  items: TaskViewItem[];
}

export interface LayoutInput {
  inboxProject: Project | undefined;
  hideInbox: boolean;
  groupByArea: boolean;
  /** Projects in column order, without the Inbox and archived ones. */
  ordered: readonly Project[];
  groups: readonly AreaGroup[];
  visible: ReadonlySet<string> | 'all';
}

export function taskViewLayout(input: LayoutInput): TaskViewLayout {
  const isVisible = (p: Project) => input.visible === 'all' || input.visible.has(p.id);
  const inbox = input.hideInbox ? undefined : input.inboxProject;
  if (!input.groupByArea) {
    return { inbox, items: input.ordered.filter(isVisible).map((project) => ({ kind: 'column', project })) };
  }
  const items: TaskViewItem[] = [];
  for (const group of input.groups) {
    const projects = group.projects.filter(isVisible);
    if (projects.length > 0) items.push({ kind: 'group', area: group.area, projects });
  }
  return { inbox, items };
}

const EMPTY: readonly Task[] = [];

/** Reuses the previous array of a column whose tasks are the same objects, so that column is not drawn again. */
export function stableColumnTasks(
  columns: readonly { projectId: string; taskIds: readonly string[] }[],
  taskById: ReadonlyMap<string, Task>,
  previous: ReadonlyMap<string, readonly Task[]>,
): Map<string, readonly Task[]> {
  const next = new Map<string, readonly Task[]>();
  for (const column of columns) {
    const tasks: Task[] = [];
    for (const id of column.taskIds) {
      const task = taskById.get(id);
      if (task) tasks.push(task);
    }
    const before = previous.get(column.projectId);
    const same = before !== undefined && before.length === tasks.length && before.every((t, i) => t === tasks[i]);
    next.set(column.projectId, same ? before : tasks);
  }
  return next;
}

export function tasksOf(columnTasks: ReadonlyMap<string, readonly Task[]>, projectId: string): readonly Task[] {
  return columnTasks.get(projectId) ?? EMPTY;
}
