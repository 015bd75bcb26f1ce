import { describe, expect, it, vi } from 'vitest';
import { INBOX_PROJECT_ID } from '../model/types';
import type { Preferences } from '../prefs/prefs';
import { makeArea, makeProject, makeTask } from '../testing/fixtures';
import { pageHarness, type StateMembers } from '../testing/pageHarness';
import type { ActionName } from './registry';

// The Inbox column holds three tasks, p1 two, p2 none; the Task View walks them in that order.
const world = (members: StateMembers = {}, prefs: Partial<Preferences> = {}) => {
  const h = pageHarness({
    state: {
      focus: 'anytime',
      areas: [makeArea({ id: 'area-inbox' }), makeArea({ id: 'a1', sortOrder: 0 })],
      projects: [
        makeProject({ id: INBOX_PROJECT_ID, areaId: 'area-inbox' }),
        makeProject({ id: 'p1', sortOrder: 0 }),
        makeProject({ id: 'p2', sortOrder: 1 }),
      ],
      tasks: [
        makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID, sortOrder: 0 }),
        makeTask({ id: 'i2', projectId: INBOX_PROJECT_ID, sortOrder: 1 }),
        makeTask({ id: 'i3', projectId: INBOX_PROJECT_ID, sortOrder: 2 }),
        makeTask({ id: 't1', projectId: 'p1', sortOrder: 0 }),
        makeTask({ id: 't2', projectId: 'p1', sortOrder: 1 }),
      ],
      tags: [{ id: 'g1', label: 'urgent', color: '#ff0000', sortOrder: 0 }],
      ...members,
    },
  });
  h.ops.prefs.set({ tagFilterCollapsed: false, ...prefs });
  return h;
};

const openTask = (h: ReturnType<typeof pageHarness>, id: string) => h.ops.panel.open({ type: 'task', mode: 'view', id });
const shownTask = (h: ReturnType<typeof pageHarness>) => {
  const panel = h.state().shown.panel;
  return panel.type === 'task' ? panel.id : undefined;
};

describe('moving through the tasks by keys', () => {
  it.each<[string, string, ActionName, string | undefined]>([
    ['down within a column', 'i1', 'goToNextTask', 'i2'],
    ['up within a column', 't2', 'goToPreviousTask', 't1'],
    ['not past the last card of a column', 'i3', 'goToNextTask', undefined],
    ['not above the first', 't1', 'goToPreviousTask', undefined],
    ['from the third card into a column of two, to its second', 'i3', 'goToRightColumn', 't2'],
    ['left to the same position, skipping nothing', 't2', 'goToLeftColumn', 'i2'],
    ['not past the last non-empty column', 't1', 'goToRightColumn', undefined],
  ])('%s', (_label, from, name, to) => {
    const h = world();
    openTask(h, from);
    const blurs = h.blurs();
    expect(h.perform(name)).toBe(to !== undefined);
    expect(shownTask(h)).toBe(to ?? from);
    // A move takes the focus from where it was and scrolls the new card into view.
    expect([h.blurs() - blurs, h.reveals()]).toEqual(to ? [1, 1] : [0, 0]);
  });

  it('walks the timeline rows from the Inbox into the projects, and no column exists there', () => {
    const h = world();
    h.ops.navigation.setView('timeline');
    openTask(h, 'i3');
    expect(h.perform('goToNextTask')).toBe(true);
    expect(shownTask(h)).toBe('t1');
    expect(h.perform('goToLeftColumn')).toBe(false);
  });

  it('does nothing in the editor of a new task', () => {
    const h = world();
    h.ops.panel.open({ type: 'task', mode: 'create', projectId: 'p1' });
    const names: ActionName[] = ['goToNextTask', 'goToRightColumn', 'completeTask', 'deleteSelection'];
    expect(names.map((name) => h.perform(name))).toEqual([false, false, false, false]);
  });
});

describe('keys that would leave a task editor with unsaved changes', () => {
  /** An editor with unsaved edits until it saves or drops them, as the task editor is. */
  const dirtyEditor = (h: ReturnType<typeof pageHarness>) => {
    let dirty = true;
    const save = vi.fn(() => {
      dirty = false;
      h.ops.tasks.change('i1', { title: 'Saved title' });
    });
    const discard = () => {
      dirty = false;
    };
    h.ops.editors.registerTaskEditor({ isDirty: () => dirty, save, discard });
    return save;
  };

  const cases: [ActionName, (h: ReturnType<typeof pageHarness>) => unknown][] = [
    ['goToNextTask', (h) => shownTask(h)],
    ['dismiss', (h) => h.state().shown.panel.type],
    ['deleteSelection', (h) => h.state().entities.tasks.some((t) => t.id === 'i1')],
    ['completeTask', (h) => h.state().entities.tasks.find((t) => t.id === 'i1')!.status],
    ['cancelTask', (h) => h.state().entities.tasks.find((t) => t.id === 'i1')!.status],
  ];

  it.each(cases)('%s asks "Save unsaved changes?" first; Save saves and goes on', (name, outcome) => {
    const h = world();
    openTask(h, 'i1');
    const save = dirtyEditor(h);
    const before = outcome(h);
    h.perform(name);
    expect(h.state().shown.confirmation).toMatchObject({ message: 'Save unsaved changes?', variant: 'save' });
    expect(outcome(h)).toEqual(before);
    h.state().shown.confirmation!.onSave();
    expect(save).toHaveBeenCalledTimes(1);
    expect(h.state().shown.confirmation).toBeNull();
    expect(outcome(h)).not.toEqual(before);
  });

  it.each(cases)('%s goes on without saving on Discard', (name, outcome) => {
    const h = world();
    openTask(h, 'i1');
    const save = dirtyEditor(h);
    const before = outcome(h);
    h.perform(name);
    h.state().shown.confirmation!.onDiscard!();
    expect(save).not.toHaveBeenCalled();
    expect(outcome(h)).not.toEqual(before);
    expect(h.state().entities.tasks.find((t) => t.id === 'i1')?.title).not.toBe('Saved title');
  });

  it('asks nothing for a status that keeps the panel open, nor for a clean editor', () => {
    const h = world();
    openTask(h, 'i1');
    dirtyEditor(h);
    h.perform('startTask');
    h.ops.editors.registerTaskEditor({ isDirty: () => false, save: vi.fn() });
    h.perform('goToNextTask');
    expect(h.state().shown.confirmation).toBeNull();
    expect(shownTask(h)).toBe('i2');
    expect(h.changes()).toEqual([['updateTask', 'i1', { status: 'in_progress' }]]);
  });
});

describe('moving through the sidebar by keys', () => {
  const selection = (h: ReturnType<typeof pageHarness>) => {
    const { focus, tagFilter, selectedAreaId, selectedProjectId } = h.state().navigation;
    return { focus, tagFilter, selectedAreaId, selectedProjectId, panel: h.state().shown.panel.type };
  };

  it('steps from Anytime to Someday and on through the tags, areas and projects, holding at the end', () => {
    const h = world();
    const steps = [1, 2, 3, 4, 5, 6, 7, 8].map(() => {
      h.perform('selectNextSidebarItem');
      return selection(h);
    });
    const none = { tagFilter: undefined, selectedAreaId: undefined, selectedProjectId: undefined, panel: 'none' };
    expect(steps).toEqual([
      { ...none, focus: 'someday' },
      { ...none, focus: 'in_progress' },
      { ...none, focus: 'logbook' },
      { ...none, focus: 'logbook', tagFilter: 'urgent' },
      { ...none, focus: 'anytime', selectedAreaId: 'a1' },
      { ...none, focus: 'anytime', selectedProjectId: 'p1', panel: 'project' },
      { ...none, focus: 'anytime', selectedProjectId: 'p2', panel: 'project' },
      { ...none, focus: 'anytime', selectedProjectId: 'p2', panel: 'project' },
    ]);
    expect(h.state().shown.panel).toEqual({ type: 'project', mode: 'view', id: 'p2' });
    h.perform('selectPreviousSidebarItem');
    expect(selection(h).selectedProjectId).toBe('p1');
  });

  it('chooses the first entry, whatever the direction, when the selection is not listed', () => {
    const h = world({ selectedProjectId: 'p1' }, { sidebarCollapsedAreas: new Set(['a1']) });
    h.perform('selectPreviousSidebarItem');
    expect(selection(h)).toMatchObject({ focus: 'today', selectedProjectId: undefined });
  });

  it('does nothing with every section collapsed', () => {
    const h = world({}, { focusCollapsed: true, projectsCollapsed: true });
    expect(h.perform('selectNextSidebarItem')).toBe(false);
  });
});
