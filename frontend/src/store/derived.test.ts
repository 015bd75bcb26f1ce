// The derived lists are brought up to date from what changed; after any sequence of changes they
// must equal the lists computed afresh from the same state.
import { describe, expect, it } from 'vitest';
import type { Task, TaskStatus } from '../model/types';
import { INBOX_PROJECT_ID } from '../model/types';
import { badgeCount, dayFigures, focusCounts, tagCounts } from '../rules/counts';
import { passesFilter } from '../rules/focus';
import { timeboxTasks } from '../rules/timebox/taskList';
import { timelineDays } from '../rules/timeline/dayRange';
import { timelineRows } from '../rules/timeline/rowList';
import { areaGroups, orderedProjects, taskViewBoard, visibleProjects } from '../rules/board';
import { buildLookups } from '../rules/lookups';
import { sidebarLists } from '../rules/sidebar';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../testing/fixtures';
import {
  selectBadgeCount,
  selectDayFigures,
  selectFocusCounts,
  selectLookups,
  selectOrderedProjects,
  selectFilter,
  selectSidebarLists,
  selectTagCounts,
  selectTaskBoard,
  selectTimelineDays,
  selectTimelineRows,
} from './derived';
import { selectTimeboxTasks } from './timeboxSelectors';
import { replaceTask } from './taskPatch';
import { initialState, type PageState } from './state';

const TODAY = '2026-03-05';
const projectIds = [INBOX_PROJECT_ID, 'p1', 'p2', 'p3', 'p4'];
const statuses: TaskStatus[] = ['open', 'in_progress', 'paused', 'completed', 'cancelled'];
// Days far before and after the timeline's window stretch its range; one text names no real day.
const days = [undefined, 'Today', '2026-03-01', TODAY, '2026-03-06', '2026-04-20', '2025-11-02', '2026-09-30', '2026-02-30'];
const tagLabels = ['home', 'work', 'urgent'];

/** A small seeded generator, so a failing sequence can be run again. */
function random(seed: number) {
  let s = seed >>> 0;
  const next = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, pick: <T>(items: readonly T[]): T => items[Math.floor(next() * items.length)]! };
}

function startState(): PageState {
  const state = initialState(undefined, TODAY);
  const areas = [inboxArea, makeArea({ id: 'a1', sortOrder: 1 }), makeArea({ id: 'a2', sortOrder: 2, collapsed: true })];
  const projects = [
    inboxProject,
    makeProject({ id: 'p1', areaId: 'a1', sortOrder: 1 }),
    makeProject({ id: 'p2', areaId: 'a1', sortOrder: 2 }),
    makeProject({ id: 'p3', areaId: 'a2', sortOrder: 1 }),
    makeProject({ id: 'p4', areaId: 'a2', sortOrder: 2 }),
  ];
  const tasks = Array.from({ length: 30 }, (_, i) => makeTask({ id: `t${i}`, projectId: projectIds[i % 5], sortOrder: i % 4 }));
  return {
    ...state,
    entities: { ...state.entities, areas, projects, tasks, tags: tagLabels.map((label, i) => ({ label, color: '#000', sortOrder: i }) as never) },
  };
}

function randomTask(r: ReturnType<typeof random>, id: string): Partial<Task> & { id: string } {
  return {
    id,
    projectId: r.pick(projectIds),
    title: r.pick(['Paint fence', 'Call Bob', 'Write report']),
    status: r.pick(statuses),
    when: r.pick(days),
    deadline: r.pick(days.filter((d) => d !== 'Today')),
    tags: tagLabels.filter(() => r.next() < 0.4),
    sortOrder: Math.floor(r.next() * 4),
  };
}

/** One random step: mostly task changes, now and then a change of what the lists are filtered by. */
function step(r: ReturnType<typeof random>, s: PageState, n: number): PageState {
  const tasks = s.entities.tasks;
  const withTasks = (next: Task[]) => ({ ...s, entities: { ...s.entities, tasks: next } });
  const at = Math.floor(r.next() * tasks.length);
  switch (r.pick(['change', 'change', 'change', 'drop', 'drop', 'several', 'add', 'remove', 'swap', 'navigate', 'prefs', 'day'] as const)) {
    case 'change': {
      const { id, ...fields } = randomTask(r, tasks[at]!.id);
      const patch = r.pick(Object.keys(fields) as (keyof typeof fields)[]);
      // As the page replaces a task, or as a list made some other way.
      const changed = { ...tasks[at]!, [patch]: fields[patch], id };
      return withTasks(r.next() < 0.7 ? replaceTask(tasks, tasks[at]!, changed) : tasks.map((t, i) => (i === at ? changed : t)));
    }
    case 'drop': {
      // A bar dropped elsewhere: its when and deadline move together.
      const [when, deadline] = [r.pick(days), r.pick(days.filter((d) => d !== 'Today'))];
      return withTasks(replaceTask(tasks, tasks[at]!, r.next() < 0.1 ? tasks[at]! : { ...tasks[at]!, when, deadline }));
    }
    case 'several':
      return withTasks(tasks.map((t) => (r.next() < 0.2 ? { ...t, ...randomTask(r, t.id) } : t)));
    case 'add': {
      const next = [...tasks];
      next.splice(at, 0, makeTask(randomTask(r, `new${n}`)));
      return withTasks(next);
    }
    case 'remove':
      return tasks.length > 1 ? withTasks(tasks.filter((_, i) => i !== at)) : s;
    case 'swap': {
      const next = [...tasks];
      const other = Math.floor(r.next() * tasks.length);
      [next[at], next[other]] = [next[other]!, next[at]!];
      return withTasks(next);
    }
    case 'navigate':
      return {
        ...s,
        navigation: {
          ...s.navigation,
          focus: r.pick(['anytime', 'today', 'upcoming', 'someday', 'in_progress', 'logbook', 'overdue'] as const),
          search: r.pick(['', '', 'paint', 'WORK']),
          tagFilter: r.pick([undefined, undefined, 'home']),
          selectedProjectId: r.pick([undefined, undefined, undefined, 'p2']),
          selectedAreaId: r.pick([undefined, undefined, 'a1']),
        },
      };
    case 'prefs':
      return {
        ...s,
        prefs: {
          ...s.prefs,
          hideEmptyColumns: r.next() < 0.5,
          groupByArea: r.next() < 0.5,
          hideInbox: r.next() < 0.2,
          badgeCount: r.pick(['off', 'today', 'today+inbox', 'overdue'] as const),
          tlCollapsedProjects: new Set(r.next() < 0.3 ? ['p1'] : []),
        },
      };
    case 'day':
      return { ...s, session: { ...s.session, currentDay: r.pick(['2026-03-05', '2026-03-06']) } };
  }
}

const STEPS = 120;
const everyId = [...Array.from({ length: 30 }, (_, i) => `t${i}`), ...Array.from({ length: STEPS }, (_, n) => `new${n}`)];

/** The lists computed afresh, without any memory of earlier states. */
function fresh(s: PageState) {
  const { areas, projects, tasks, tags } = s.entities;
  const lookups = buildLookups(areas, projects, tasks, tags);
  const filter = selectFilter(s);
  const ordered = orderedProjects(projects, s.prefs.columnOrder);
  const focus = focusCounts(tasks, s.session.currentDay);
  return {
    board: taskViewBoard({
      lookups,
      ordered,
      groups: areaGroups(lookups.nonInboxAreas, ordered),
      visible: visibleProjects(lookups, projects, filter, s.prefs.hideEmptyColumns),
      filter,
      search: s.navigation.search,
      hideInbox: s.prefs.hideInbox,
      groupByArea: s.prefs.groupByArea,
    }),
    focus,
    day: dayFigures(tasks, s.session.currentDay),
    tags: tagCounts(tasks),
    sidebar: sidebarLists({
      visibleFocusFilters: s.prefs.visibleFocusFilters,
      overdueCount: focus.overdue,
      focusCollapsed: s.prefs.focusCollapsed,
      tagFilterCollapsed: s.prefs.tagFilterCollapsed,
      projectsCollapsed: s.prefs.projectsCollapsed,
      collapsedAreas: s.prefs.sidebarCollapsedAreas,
      tags,
      lookups,
    }),
    taskById: lookups.taskById,
    byId: everyId.map((id) => lookups.taskById.get(id)),
    tasksByProject: lookups.tasksByProject,
    timelineDays: timelineDays(
      tasks.filter((t) => passesFilter(t, filter)),
      s.session.currentDay,
    ),
    timelineRows: timelineRows({
      areas,
      lookups,
      filter,
      search: s.navigation.search,
      hideInbox: s.prefs.hideInbox,
      collapsedProjects: s.prefs.tlCollapsedProjects,
    }),
    timebox: timeboxTasks(tasks, s.navigation.focus, s.navigation.tagFilter, s.session.currentDay),
    badge: badgeCount(tasks, s.prefs.badgeCount, s.session.currentDay),
  };
}

const derived = (s: PageState) => {
  const lookups = selectLookups(s);
  return {
    board: selectTaskBoard(s),
    focus: selectFocusCounts(s),
    day: selectDayFigures(s),
    tags: selectTagCounts(s),
    sidebar: selectSidebarLists(s),
    // Walked whole, and read by id, also for ids no longer there.
    taskById: new Map(lookups.taskById),
    byId: everyId.map((id) => lookups.taskById.get(id)),
    tasksByProject: lookups.tasksByProject,
    timelineDays: selectTimelineDays(s),
    timelineRows: selectTimelineRows(s),
    timebox: selectTimeboxTasks(s),
    badge: selectBadgeCount(s),
  };
};

describe('derived lists brought up to date step by step', () => {
  it.each([1, 2, 3, 4, 5, 6, 7, 8])('equal the lists computed afresh after each step of seeded sequence %i', (seed) => {
    const r = random(seed);
    let s = startState();
    for (let n = 0; n < STEPS; n += 1) {
      s = step(r, s, n);
      // Now and then a state goes unread, so one update spans several steps.
      if (r.next() < 0.3) continue;
      expect(derived(s), `seed ${seed}, step ${n}`).toEqual(fresh(s));
    }
  });

  it('keeps what a task change does not touch', () => {
    const before = startState();
    const lookups = selectLookups(before);
    const board = selectTaskBoard(before);
    const renamed = before.entities.tasks.map((t) => (t.id === 't1' ? { ...t, title: 'Renamed' } : t));
    const after = { ...before, entities: { ...before.entities, tasks: renamed } };
    const next = selectLookups(after);
    expect(next.projectById).toBe(lookups.projectById);
    expect(next.tasksByProject.get('p2')).toBe(lookups.tasksByProject.get('p2'));
    expect(next.tasksByProject.get('p1')).not.toBe(lookups.tasksByProject.get('p1'));
    expect(selectFilter(after)).toBe(selectFilter(before));
    expect(selectOrderedProjects(after)).toBe(selectOrderedProjects(before));
    const columns = (b: typeof board) => new Map(b.columns.map((c) => [c.projectId, c.taskIds]));
    expect(columns(selectTaskBoard(after)).get('p2')).toBe(columns(board).get('p2'));
  });

  it('keeps the counts and the sidebar lists of a change they do not show, and replaces them for one they do', () => {
    const withTasks = (s: PageState, change: (t: Task) => Task) => ({ ...s, entities: { ...s.entities, tasks: s.entities.tasks.map(change) } });
    const figures = (s: PageState) => [selectFocusCounts(s), selectDayFigures(s), selectTagCounts(s), selectSidebarLists(s)] as const;
    const before = withTasks(startState(), (t) => (t.id === 't1' ? { ...t, tags: ['home'], when: TODAY } : t));
    const shown = figures(before);
    const renamed = withTasks(before, (t) => (t.id === 't1' ? { ...t, title: 'Renamed' } : t));
    figures(renamed).forEach((figure, i) => expect(figure, `figure ${i}`).toBe(shown[i]));
    const finished = withTasks(renamed, (t) => (t.id === 't1' ? { ...t, status: 'completed' } : t));
    figures(finished).forEach((figure, i) => expect(figure, `figure ${i}`).not.toBe(shown[i]));
    expect([shown[2].get('home'), selectTagCounts(finished).get('home')]).toEqual([1, undefined]);
  });
});
