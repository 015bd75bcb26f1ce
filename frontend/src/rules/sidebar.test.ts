import { describe, expect, it } from 'vitest';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../testing/fixtures';
import { buildLookups } from './lookups';
import { sidebarLists, sidebarNavigation } from './sidebar';

describe('sidebar navigation', () => {
  const areas = [inboxArea, makeArea({ id: 'a1', sortOrder: 1 }), makeArea({ id: 'a2', sortOrder: 0 })];
  const projects = [
    inboxProject,
    makeProject({ id: 'p1', areaId: 'a1' }),
    makeProject({ id: 'p2', areaId: 'a2' }),
    makeProject({ id: 'p3', areaId: 'a2', archived: true }),
  ];
  const input = {
    visibleFocusFilters: ['today', 'overdue', 'anytime'] as const,
    overdueCount: 0,
    focusCollapsed: false,
    tagFilterCollapsed: true,
    projectsCollapsed: false,
    collapsedAreas: new Set(['a1']),
    tags: [{ label: 'urgent', color: '#ff6b5c' }],
    lookups: buildLookups(areas, projects, [], []),
  };

  it('walks visible filters in fixed order, overdue only with a count, then areas and open projects', () => {
    expect(sidebarNavigation({ ...input, visibleFocusFilters: [...input.visibleFocusFilters] })).toEqual([
      { kind: 'filter', filter: 'today' },
      { kind: 'filter', filter: 'anytime' },
      { kind: 'area', id: 'a2' },
      { kind: 'project', id: 'p2' },
      { kind: 'area', id: 'a1' },
    ]);
  });

  it('lists tags only while both the focus section and the tag list are open', () => {
    const open = sidebarNavigation({
      ...input,
      visibleFocusFilters: ['overdue'],
      overdueCount: 2,
      tagFilterCollapsed: false,
      projectsCollapsed: true,
    });
    expect(open).toEqual([
      { kind: 'filter', filter: 'overdue' },
      { kind: 'tag', label: 'urgent' },
    ]);
    expect(
      sidebarNavigation({ ...input, visibleFocusFilters: [], focusCollapsed: true, tagFilterCollapsed: false, projectsCollapsed: true }),
    ).toEqual([]);
  });
});

describe('sidebar lists', () => {
  it('gives each listed project its open count and a folded area no project rows', () => {
    const areas = [inboxArea, makeArea({ id: 'a1', sortOrder: 1 }), makeArea({ id: 'a2', sortOrder: 0 })];
    const projects = [inboxProject, makeProject({ id: 'p1', areaId: 'a1' }), makeProject({ id: 'p2', areaId: 'a2' })];
    const tasks = [
      makeTask({ projectId: 'p2' }),
      makeTask({ projectId: 'p2', status: 'paused' }),
      makeTask({ projectId: 'p2', status: 'completed' }),
    ];
    const lists = sidebarLists({
      visibleFocusFilters: ['today'],
      overdueCount: 0,
      focusCollapsed: true,
      tagFilterCollapsed: false,
      projectsCollapsed: false,
      collapsedAreas: new Set(['a1']),
      tags: [{ label: 'urgent', color: '#ff6b5c' }],
      lookups: buildLookups(areas, projects, tasks, []),
    });
    expect(lists.focusFilters).toEqual([]);
    expect(lists.tags).toEqual([]);
    expect(lists.areas.map((b) => [b.area.id, b.listed, b.projects.map((r) => [r.project.id, r.openCount])])).toEqual([
      ['a2', true, [['p2', 2]]],
      ['a1', false, []],
    ]);
  });
});

describe('the Inbox area in the sidebar', () => {
  const input = (projects: ReturnType<typeof makeProject>[]) => ({
    visibleFocusFilters: [],
    overdueCount: 0,
    focusCollapsed: true,
    tagFilterCollapsed: true,
    projectsCollapsed: false,
    collapsedAreas: new Set<string>(),
    tags: [],
    lookups: buildLookups([inboxArea, makeArea({ id: 'a1', sortOrder: 1 })], [inboxProject, ...projects], [makeTask({ projectId: 'imported' })], []),
  });

  it('is listed, first by its order, with the projects it holds besides the Inbox', () => {
    const lists = sidebarLists(input([makeProject({ id: 'imported', areaId: inboxArea.id }), makeProject({ id: 'p1', areaId: 'a1' })]));
    expect(lists.areas.map((b) => [b.area.id, b.inbox, b.projects.map((r) => [r.project.id, r.openCount])])).toEqual([
      [inboxArea.id, true, [['imported', 1]]],
      ['a1', false, [['p1', 0]]],
    ]);
  });

  it('is left out while it holds only the Inbox project and archived ones', () => {
    const lists = sidebarLists(input([makeProject({ id: 'old', areaId: inboxArea.id, archived: true })]));
    expect(lists.areas.map((b) => b.area.id)).toEqual(['a1']);
  });
});
