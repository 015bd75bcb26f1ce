// How each row of the timeline's row list is drawn: its label, its row line and its collapse.
import type { Area, Task } from '../../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../../model/types';
import { colorOf } from '../../model/tables';
import type { TimelineRow } from './rowList';
import { isBarOverdue } from './bars';

/** "1 task", "0 tasks", "3 tasks". */
export function taskCountText(count: number): string {
  return `${count} task${count === 1 ? '' : 's'}`;
}

export const collapseArrow = (collapsed: boolean) => (collapsed ? '▶' : '▼');

/** What a click on a label does: collapse an area (the Inbox is its area), collapse a project, or open the task. */
export type LabelAction =
  { kind: 'toggle-area'; areaId: string } | { kind: 'toggle-project'; projectId: string } | { kind: 'open-task'; taskId: string };

export interface RowLabel {
  className: string;
  /** The 3-pixel left border's colour; task labels have none. */
  borderColor: string | undefined;
  /** Headers only. */
  arrow: string | undefined;
  text: string;
  /** Shown while a header is collapsed. */
  countText: string | undefined;
  action: LabelAction;
  /** The project a task dropped on the label moves to; area and task labels take no drop. */
  dropProjectId: string | undefined;
  /** Hover help; a task's body is its hover text, built only when it is shown. */
  hover: { title: string; body: string } | { title: string; task: Task; overdue: boolean };
}

const header = (collapsed: boolean, count: number) => ({ arrow: collapseArrow(collapsed), countText: collapsed ? taskCountText(count) : undefined });

/** The label cell of a row; without an Inbox area the Inbox border is slate. */
export function rowLabel(row: TimelineRow, inboxArea: Pick<Area, 'color'> | undefined, today: string): RowLabel {
  switch (row.kind) {
    case 'inbox-header':
      return {
        className: 'tl-label tl-label-inbox',
        borderColor: colorOf(inboxArea?.color),
        ...header(row.collapsed, row.taskCount),
        text: 'Inbox',
        action: { kind: 'toggle-area', areaId: INBOX_AREA_ID },
        dropProjectId: INBOX_PROJECT_ID,
        hover: { title: 'Inbox', body: 'Click to collapse/expand. Drop tasks to move them here.' },
      };
    case 'area-header':
      return {
        className: 'tl-label tl-label-area',
        borderColor: colorOf(row.area.color),
        ...header(row.area.collapsed, row.taskCount),
        text: row.area.title,
        action: { kind: 'toggle-area', areaId: row.area.id },
        dropProjectId: undefined,
        hover: { title: row.area.title, body: 'Click to collapse/expand this area.' },
      };
    case 'project-header':
      return {
        className: 'tl-label tl-label-project',
        borderColor: colorOf(row.project.color),
        ...header(row.collapsed, row.taskCount),
        text: row.project.title,
        action: { kind: 'toggle-project', projectId: row.project.id },
        dropProjectId: row.project.id,
        hover: { title: row.project.title, body: 'Click to collapse/expand. Drop tasks to move them here.' },
      };
    case 'task': {
      const { task } = row;
      const overdue = isBarOverdue(task, today);
      const classes = ['tl-label', 'tl-label-task'];
      if (task.status === 'completed') classes.push('tl-task-done');
      if (overdue) classes.push('tl-task-overdue');
      return {
        className: classes.join(' '),
        borderColor: undefined,
        arrow: undefined,
        countText: undefined,
        text: task.title,
        action: { kind: 'open-task', taskId: task.id },
        dropProjectId: undefined,
        hover: { title: task.title, task, overdue },
      };
    }
  }
}

/** The project a drop on the row's line gives; area headers draw a plain background instead. */
export function rowLineProject(row: TimelineRow): string | undefined {
  switch (row.kind) {
    case 'inbox-header':
      return INBOX_PROJECT_ID;
    case 'area-header':
      return undefined;
    case 'project-header':
      return row.project.id;
    case 'task':
      return row.task.projectId;
  }
}

/** A key unique within the row list. */
export function rowKey(row: TimelineRow): string {
  switch (row.kind) {
    case 'inbox-header':
      return 'inbox';
    case 'area-header':
      return `area:${row.area.id}`;
    case 'project-header':
      return `project:${row.project.id}`;
    case 'task':
      return `task:${row.task.id}`;
  }
}

/** The set with the id added, or taken out when it was there; the input set is left as it is. */
export function toggled(set: ReadonlySet<string>, id: string): Set<string> {
  const next = new Set(set);
  if (!next.delete(id)) next.add(id);
  return next;
}
