import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID, type Task } from '../model/types';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../testing/fixtures';
import { badgeCount, dayFigures, focusCounts, tagCounts } from './counts';
import type { FilterInput } from './focus';
import {
  areaGroups,
  buildLookups,
  layeredTaskMap,
  orderedProjects,
  taskViewBoard,
  timeboxTasks,
  timelineRows,
  stableColumnTasks,
  visibleProjects,
  type TaskViewInput,
} from './lists';

const D = '2026-03-04';

describe('counts', () => {
  const tasks = [
    makeTask({ when: 'Today' }),
    makeTask({ deadline: D }),
    makeTask({ when: '2026-03-02', status: 'completed' }),
    makeTask({ when: '2026-03-03', status: 'cancelled' }),
    makeTask({ deadline: '2026-03-01', tags: ['urgent'] }),
    makeTask({ status: 'paused', tags: ['urgent', 'design'] }),
    makeTask({ when: '2026-04-01', status: 'completed', tags: ['urgent'] }),
  ];

  it('counts a deadline of today in the Today list but not in its count', () => {
    expect(focusCounts(tasks, D)).toEqual({
      today: 1,
      upcoming: 0,
      anytime: 4,
      someday: 1,
      in_progress: 1,
      logbook: 3,
      overdue: 1,
    });
  });

  it('counts every status scheduled by today in the day figures, only completed ones as done', () => {
    expect(dayFigures(tasks, D)).toEqual({ todayTotal: 3, todayDone: 1, overdue: 1, total: 7 });
  });

  it('counts open tasks per tag', () => {
    expect(Object.fromEntries(tagCounts(tasks))).toEqual({ urgent: 2, design: 1 });
  });

  it.each([
    ['off', 0],
    ['today', 1],
    ['inbox', 1],
    ['today+inbox', 2],
    ['overdue', 1],
    ['today+overdue', 2],
  ] as const)('badge mode %s counts %i', (mode, expected) => {
    const badgeTasks = [
      makeTask({ when: 'Today' }),
      makeTask({ deadline: D }),
      makeTask({ projectId: INBOX_PROJECT_ID }),
      makeTask({ deadline: '2026-03-01' }),
      makeTask({ when: 'Today', status: 'completed', projectId: INBOX_PROJECT_ID }),
    ];
    expect(badgeCount(badgeTasks, mode, D)).toBe(expected);
  });
});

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

describe('timeline rows', () => {
  it('lists headers and counting tasks, honouring every collapse', () => {
    const areas = [{ ...inboxArea, collapsed: true }, makeArea({ id: 'a1' }), makeArea({ id: 'a2', collapsed: true }), makeArea({ id: 'a3' })];
    const projects = [
      inboxProject,
      makeProject({ id: 'p1', areaId: 'a1', sortOrder: 1 }),
      makeProject({ id: 'p0', areaId: 'a1', sortOrder: 0 }),
      makeProject({ id: 'p2', areaId: 'a2' }),
    ];
    const tasks = [
      makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID }),
      makeTask({ id: 'b', projectId: 'p1', sortOrder: 2 }),
      makeTask({ id: 'a', projectId: 'p1', sortOrder: 1 }),
      makeTask({ id: 'done', projectId: 'p1', status: 'completed' }),
      makeTask({ id: 'c', projectId: 'p0' }),
      makeTask({ id: 'd', projectId: 'p2' }),
    ];
    const rows = timelineRows({
      areas,
      lookups: buildLookups(areas, projects, tasks, []),
      filter: { focus: 'anytime', today: D },
      search: '',
      hideInbox: false,
      collapsedProjects: new Set(['p0']),
    });
    const shape = rows.map((r) =>
      r.kind === 'task'
        ? r.task.id
        : r.kind === 'inbox-header'
          ? `inbox:${r.taskCount}:${r.collapsed}`
          : r.kind === 'area-header'
            ? `area ${r.area.id}:${r.taskCount}`
            : `project ${r.project.id}:${r.taskCount}:${r.collapsed}`,
    );
    expect(shape).toEqual(['inbox:1:true', 'area a1:3', 'project p0:1:true', 'project p1:2:false', 'a', 'b', 'area a2:1', 'area a3:0']);
  });
});

describe('timebox task list', () => {
  it('orders by schedule group, then date key; finished tasks never show', () => {
    const tasks = [
      makeTask({ id: 'someday' }),
      makeTask({ id: 'tomorrow', when: '2026-03-05' }),
      makeTask({ id: 'inbox', projectId: INBOX_PROJECT_ID }),
      makeTask({ id: 'overdue', deadline: '2026-03-01' }),
      makeTask({ id: 'week-late', when: '2026-03-08' }),
      makeTask({ id: 'week-early', when: '2026-03-07', deadline: '2026-03-06' }),
      makeTask({ id: 'today', when: 'Today' }),
      makeTask({ id: 'done', status: 'completed', when: 'Today' }),
    ];
    expect(timeboxTasks(tasks, 'anytime', undefined, D).map((t) => t.id)).toEqual([
      'inbox',
      'overdue',
      'today',
      'tomorrow',
      'week-early',
      'week-late',
      'someday',
    ]);
    expect(timeboxTasks(tasks, 'logbook', undefined, D)).toEqual([]);
    expect(timeboxTasks(tasks, 'today', undefined, D).map((t) => t.id)).toEqual(['inbox', 'today']);
  });
});

describe('layeredTaskMap', () => {
  it('hides what a layer removed from the map below, through further layers', () => {
    const [a, b, c] = ['a', 'b', 'c'].map((id) => makeTask({ id }));
    const base = new Map([a!, b!].map((t) => [t.id, t]));
    const layered = layeredTaskMap(layeredTaskMap(base, new Map([['a', undefined]])), new Map([['c', c]]));
    expect([layered.get('a'), layered.has('a'), layered.get('b'), layered.get('c'), layered.size]).toEqual([undefined, false, b, c, 2]);
    expect(base.get('a')).toBe(a);
  });

  it('reads like the plain map after every step of a long run of changes, through its own compaction', () => {
    let plain = new Map<string, Task>();
    let layered: ReadonlyMap<string, Task> = new Map();
    for (let n = 0; n < 2400; n += 1) {
      // Each id is added, then renamed or removed; hundreds of them, so the layer outgrows its limit.
      const id = `t${Math.floor(n / 2) % 700}`;
      const task = n % 4 === 3 ? undefined : makeTask({ id, title: `v${n}` });
      plain = new Map(plain);
      if (task) plain.set(id, task);
      else plain.delete(id);
      layered = layeredTaskMap(layered, new Map([[id, task]]));
      expect([layered.get(id), layered.has(id), layered.has('t-never')]).toEqual([plain.get(id), plain.has(id), false]);
      if (n % 97 === 0) expect(new Map(layered)).toEqual(plain);
    }
    expect([layered.size, [...layered.keys()].sort()]).toEqual([plain.size, [...plain.keys()].sort()]);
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
