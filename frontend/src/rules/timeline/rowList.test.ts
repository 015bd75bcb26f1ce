import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { buildLookups } from '../lookups';
import { timelineRows } from './rowList';

const D = '2026-03-04';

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

  it("gives the Inbox area's other projects rows after the Inbox tasks, or under its own header with the Inbox hidden", () => {
    // What an import without an area column makes: projects in the Inbox area.
    const areas = [inboxArea, makeArea({ id: 'a1' })];
    const projects = [
      inboxProject,
      makeProject({ id: 'imported', areaId: inboxArea.id, sortOrder: 2 }),
      makeProject({ id: 'gone', areaId: inboxArea.id, archived: true }),
      makeProject({ id: 'p1', areaId: 'a1' }),
    ];
    const tasks = [
      makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID }),
      makeTask({ id: 'due', projectId: 'imported', deadline: '2026-03-20' }),
      makeTask({ id: 'x', projectId: 'p1' }),
    ];
    const rows = (hideInbox: boolean, inboxCollapsed = false) => {
      const held = areas.map((a) => (a.id === inboxArea.id ? { ...a, collapsed: inboxCollapsed } : a));
      return timelineRows({
        areas: held,
        lookups: buildLookups(held, projects, tasks, []),
        filter: { focus: 'anytime', today: D },
        search: '',
        hideInbox,
        collapsedProjects: new Set(),
      }).map((r) =>
        r.kind === 'task'
          ? r.task.id
          : r.kind === 'area-header'
            ? `area ${r.area.id}`
            : r.kind === 'project-header'
              ? `project ${r.project.id}`
              : 'inbox',
      );
    };
    expect(rows(false)).toEqual(['inbox', 'i1', 'project imported', 'due', 'area a1', 'project p1', 'x']);
    expect(rows(false, true)).toEqual(['inbox', 'area a1', 'project p1', 'x']);
    expect(rows(true)).toEqual(['area area-inbox', 'project imported', 'due', 'area a1', 'project p1', 'x']);
  });
});
