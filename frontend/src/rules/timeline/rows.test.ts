import { describe, expect, it } from 'vitest';
import type { Area } from '../../model/types';
import { INBOX_PROJECT_ID } from '../../model/types';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { buildLookups } from '../lookups';
import { timelineRows, type TimelineRow } from './rowList';
import { rowKey, rowLabel, rowLineProject, toggled } from './rows';
import { taskRowIds } from './taskOrder';

const today = '2026-03-15';
const projects = [
  inboxProject,
  makeProject({ id: 'p-empty', areaId: 'a1', title: 'Empty', color: 'violet', sortOrder: 0 }),
  makeProject({ id: 'p1', areaId: 'a1', title: 'Garden', color: 'emerald', sortOrder: 1 }),
  makeProject({ id: 'p2', areaId: 'a2', title: 'House', sortOrder: 0 }),
];
const tasks = [
  makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID, title: 'Call' }),
  makeTask({ id: 'late', projectId: 'p1', title: 'Dig', deadline: '2026-03-01', sortOrder: 2 }),
  makeTask({ id: 'done', projectId: 'p1', title: 'Sow', status: 'completed', deadline: '2026-03-01', sortOrder: 1 }),
  makeTask({ id: 'h1', projectId: 'p2', title: 'Paint' }),
];

function rowsFor(options: { areas?: Area[]; collapsed?: string[]; hideInbox?: boolean; focus?: 'anytime' | 'logbook' } = {}): TimelineRow[] {
  const areas = options.areas ?? [
    inboxArea,
    makeArea({ id: 'a1', title: 'Home', color: 'cobalt' }),
    makeArea({ id: 'a2', title: 'Work', collapsed: true }),
  ];
  return timelineRows({
    areas,
    lookups: buildLookups(areas, projects, tasks, []),
    filter: { focus: options.focus ?? 'logbook', today },
    search: '',
    hideInbox: options.hideInbox ?? false,
    collapsedProjects: new Set(options.collapsed ?? []),
  });
}

/** Each row as its label's text, count, arrow and class, with its row line's project. */
const drawn = (rows: TimelineRow[], inbox: Area | undefined = inboxArea) =>
  rows.map((row) => {
    const label = rowLabel(row, inbox, today);
    return [label.className, label.arrow, label.text, label.countText, rowLineProject(row)];
  });

describe('timeline row labels', () => {
  it('draws the Inbox, areas, projects and tasks with their counts while collapsed', () => {
    expect(drawn(rowsFor({ focus: 'anytime', collapsed: ['p1'] }))).toEqual([
      ['tl-label tl-label-inbox', '▼', 'Inbox', undefined, INBOX_PROJECT_ID],
      ['tl-label tl-label-task', undefined, 'Call', undefined, INBOX_PROJECT_ID],
      ['tl-label tl-label-area', '▼', 'Home', undefined, undefined],
      ['tl-label tl-label-project', '▼', 'Empty', undefined, 'p-empty'],
      ['tl-label tl-label-project', '▶', 'Garden', '1 task', 'p1'],
      ['tl-label tl-label-area', '▶', 'Work', '1 task', undefined],
    ]);
  });

  it('shows an empty project collapsed as 0 tasks, and marks finished and overdue tasks', () => {
    expect(drawn(rowsFor({ collapsed: ['p-empty'] }))).toEqual([
      ['tl-label tl-label-inbox', '▼', 'Inbox', undefined, INBOX_PROJECT_ID],
      ['tl-label tl-label-area', '▼', 'Home', undefined, undefined],
      ['tl-label tl-label-project', '▶', 'Empty', '0 tasks', 'p-empty'],
      ['tl-label tl-label-project', '▼', 'Garden', undefined, 'p1'],
      ['tl-label tl-label-task tl-task-done', undefined, 'Sow', undefined, 'p1'],
      ['tl-label tl-label-area', '▶', 'Work', '0 tasks', undefined],
    ]);
    const overdue = rowsFor({ focus: 'anytime' }).find((r) => r.kind === 'task' && r.task.id === 'late');
    expect(overdue && rowLabel(overdue, inboxArea, today).className).toBe('tl-label tl-label-task tl-task-overdue');
  });

  it('takes the Inbox collapse and colour from the Inbox area, and has no Inbox rows while hidden', () => {
    const collapsedInbox = { ...inboxArea, collapsed: true, color: 'amber' };
    const rows = rowsFor({ areas: [collapsedInbox, makeArea({ id: 'a1' })], focus: 'anytime' });
    expect(rows[0]).toEqual({ kind: 'inbox-header', taskCount: 1, collapsed: true });
    expect(rows[1]?.kind).toBe('area-header');
    expect(rows[0] && rowLabel(rows[0], collapsedInbox, today)).toMatchObject({ borderColor: '#f5b34c', countText: '1 task' });
    expect(rows[0] && rowLabel(rows[0], undefined, today).borderColor).toBe('#9c9c9c');
    expect(rowsFor({ hideInbox: true }).some((r) => r.kind === 'inbox-header' || (r.kind === 'task' && r.task.projectId === INBOX_PROJECT_ID))).toBe(
      false,
    );
  });

  it('gives each label its click, drop target and hover help', () => {
    const rows = rowsFor({ focus: 'anytime' });
    const labels = rows.map((row) => rowLabel(row, inboxArea, today));
    expect(labels.map((l) => [l.action, l.dropProjectId, l.hover.title, 'body' in l.hover ? l.hover.body : 'task'])).toEqual([
      [{ kind: 'toggle-area', areaId: 'area-inbox' }, INBOX_PROJECT_ID, 'Inbox', 'Click to collapse/expand. Drop tasks to move them here.'],
      [{ kind: 'open-task', taskId: 'i1' }, undefined, 'Call', 'task'],
      [{ kind: 'toggle-area', areaId: 'a1' }, undefined, 'Home', 'Click to collapse/expand this area.'],
      [{ kind: 'toggle-project', projectId: 'p-empty' }, 'p-empty', 'Empty', 'Click to collapse/expand. Drop tasks to move them here.'],
      [{ kind: 'toggle-project', projectId: 'p1' }, 'p1', 'Garden', 'Click to collapse/expand. Drop tasks to move them here.'],
      [{ kind: 'open-task', taskId: 'late' }, undefined, 'Dig', 'task'],
      [{ kind: 'toggle-area', areaId: 'a2' }, undefined, 'Work', 'Click to collapse/expand this area.'],
    ]);
    expect(labels.map((l) => l.borderColor)).toEqual(['#9c9c9c', undefined, '#6c8bff', '#b07cff', '#b7ea39', undefined, '#f5b34c']);
    expect(new Set(rows.map(rowKey)).size).toBe(rows.length);
  });

  it('collapses and opens a project in a new set', () => {
    const start = new Set(['p1']);
    expect(toggled(start, 'p2')).toEqual(new Set(['p1', 'p2']));
    expect(toggled(start, 'p1')).toEqual(new Set());
    expect(start).toEqual(new Set(['p1']));
  });
});

describe('timeline keyboard order', () => {
  it('walks the task rows top to bottom, skipping collapsed ones', () => {
    expect(taskRowIds(rowsFor({ focus: 'anytime' }))).toEqual(['i1', 'late']);
    expect(taskRowIds(rowsFor({ focus: 'anytime', collapsed: ['p1'] }))).toEqual(['i1']);
  });
});
