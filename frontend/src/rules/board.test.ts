import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../model/types';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../testing/fixtures';
import { areaGroups, orderedProjects, stableColumnTasks, taskViewBoard, visibleProjects, type TaskViewInput } from './board';
import type { FilterInput } from './focus';
import { buildLookups } from './lookups';

const D = '2026-03-04';

describe('project order and groups', () => {
  const projects = [
    inboxProject,
    makeProject({ id: 'p1', areaId: 'a1', sortOrder: 1 }),
    makeProject({ id: 'p2', areaId: 'a2', sortOrder: 0 }),
    makeProject({ id: 'p3', areaId: 'a1', sortOrder: 0, archived: true }),
    makeProject({ id: 'p4', areaId: 'a1', sortOrder: 2 }),
  ];

  it('puts the saved column order first, skipping the Inbox and unknown ids', () => {
    expect(orderedProjects(projects, []).map((p) => p.id)).toEqual(['p1', 'p2', 'p4']);
    expect(orderedProjects(projects, ['p4', INBOX_PROJECT_ID, 'gone', 'p2']).map((p) => p.id)).toEqual(['p4', 'p2', 'p1']);
  });

  it('groups by area sortOrder and leaves out areas without projects', () => {
    const areas = [inboxArea, makeArea({ id: 'a1', sortOrder: 2 }), makeArea({ id: 'a2', sortOrder: 1 }), makeArea({ id: 'a3', sortOrder: 0 })];
    const lookups = buildLookups(areas, projects, [], []);
    const groups = areaGroups(lookups.nonInboxAreas, orderedProjects(projects, []));
    expect(groups.map((g) => [g.area.id, g.projects.map((p) => p.id)])).toEqual([
      ['a2', ['p2']],
      ['a1', ['p1', 'p4']],
    ]);
  });

  it('groups the Inbox area too while it holds projects besides the Inbox', () => {
    const areas = [inboxArea, makeArea({ id: 'a1', sortOrder: 2 })];
    const withImported = [...projects, makeProject({ id: 'imported', areaId: inboxArea.id, sortOrder: 3 })];
    const lookups = buildLookups(areas, withImported, [], []);
    const groups = areaGroups(lookups.listedAreas, orderedProjects(withImported, []));
    expect(groups.map((g) => [g.area.id, g.projects.map((p) => p.id)])).toEqual([
      [inboxArea.id, ['imported']],
      ['a1', ['p1', 'p4']],
    ]);
  });
});

describe('task view columns', () => {
  const areas = [inboxArea, makeArea({ id: 'a1' }), makeArea({ id: 'a2', collapsed: true })];
  const projects = [
    inboxProject,
    makeProject({ id: 'p1', areaId: 'a1' }),
    makeProject({ id: 'p2', areaId: 'a2' }),
    makeProject({ id: 'p3', areaId: 'a1' }),
  ];
  const tasks = [
    makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID }),
    makeTask({ id: 't-later', projectId: 'p1', when: '2026-03-09', sortOrder: 0 }),
    makeTask({ id: 't-none-b', projectId: 'p1', sortOrder: 2 }),
    makeTask({ id: 't-today', projectId: 'p1', when: 'Today', sortOrder: 5 }),
    makeTask({ id: 't-none-a', projectId: 'p1', sortOrder: 1 }),
    makeTask({ id: 't-early', projectId: 'p1', when: '2026-03-05', sortOrder: 9 }),
    makeTask({ id: 'x', projectId: 'p2', title: 'Buy paint' }),
  ];
  const filter: FilterInput = { focus: 'anytime', today: D, areaOfProject: (id) => projects.find((p) => p.id === id)?.areaId };
  const lookups = buildLookups(areas, projects, tasks, []);
  const ordered = orderedProjects(projects, []);
  const base: TaskViewInput = {
    lookups,
    ordered,
    groups: areaGroups(lookups.nonInboxAreas, ordered),
    visible: visibleProjects(lookups, projects, filter, true),
    filter,
    search: '',
    hideInbox: false,
    groupByArea: false,
  };

  it('sorts by planned day with undated tasks last, then sortOrder, and drops empty columns', () => {
    expect(taskViewBoard(base).columns).toEqual([
      { projectId: INBOX_PROJECT_ID, taskIds: ['i1'] },
      { projectId: 'p1', taskIds: ['t-today', 't-early', 't-later', 't-none-a', 't-none-b'] },
      { projectId: 'p2', taskIds: ['x'] },
    ]);
  });

  it('skips collapsed areas when grouping and the Inbox when hidden', () => {
    expect(taskViewBoard({ ...base, groupByArea: true, hideInbox: true }).columns.map((c) => c.projectId)).toEqual(['p1']);
  });

  it('applies the search to titles and tags', () => {
    expect(taskViewBoard({ ...base, search: 'PAINT' }).columns.map((c) => c.projectId)).toEqual(['p2']);
  });

  it('keeps a column the search empties and a collapsed group in the layout, but not in the column lists', () => {
    const board = taskViewBoard({ ...base, groupByArea: true, search: 'paint', visible: 'all' });
    expect(board.inbox?.id).toBe(INBOX_PROJECT_ID);
    expect(board.items.map((i) => (i.kind === 'group' ? [i.area.id, i.projects.map((p) => p.id)] : i.project.id))).toEqual([
      ['a1', ['p1', 'p3']],
      ['a2', ['p2']],
    ]);
    expect(board.columns).toEqual([]);
    const flat = taskViewBoard({ ...base, hideInbox: true });
    expect([flat.inbox, ...flat.items.map((i) => i.kind === 'column' && i.project.id)]).toEqual([undefined, 'p1', 'p2']);
  });

  it('narrows visible projects by selection', () => {
    expect(visibleProjects(lookups, projects, { ...filter, projectId: 'p3' }, true)).toEqual(new Set(['p3']));
    expect(visibleProjects(lookups, projects, { ...filter, areaId: 'a1' }, true)).toEqual(new Set(['p1']));
    expect(visibleProjects(lookups, projects, { ...filter, areaId: 'a1' }, false)).toEqual(new Set(['p1', 'p3']));
    expect(visibleProjects(lookups, projects, filter, false)).toBe('all');
  });
});

describe('stableColumnTasks', () => {
  const [a, b] = [makeTask({ id: 'a' }), makeTask({ id: 'b' })];
  const renamed = { ...a, title: 'Renamed' };
  const ids = ['a', 'b'];
  const first = stableColumnTasks([{ projectId: 'p1', taskIds: ids }], new Map([a, b].map((t) => [t.id, t])), new Map());
  it.each([
    { name: 'the same id list', taskIds: ids, byId: [a, b], kept: true, tasks: [a, b] },
    { name: 'a new id list of the same tasks', taskIds: ['a', 'b'], byId: [a, b], kept: true, tasks: [a, b] },
    { name: 'a changed task', taskIds: ['a', 'b'], byId: [renamed, b], kept: false, tasks: [renamed, b] },
    { name: 'another order', taskIds: ['b', 'a'], byId: [a, b], kept: false, tasks: [b, a] },
  ])('$name', ({ taskIds, byId, kept, tasks }) => {
    const next = stableColumnTasks([{ projectId: 'p1', taskIds }], new Map(byId.map((t) => [t.id, t])), first);
    expect([next.get('p1') === first.get('p1'), next.get('p1')]).toEqual([kept, tasks]);
  });
});
