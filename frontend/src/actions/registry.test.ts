import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../model/types';
import { makeProject, makeTask } from '../testing/fixtures';
import { pageHarness } from '../testing/pageHarness';
import { contextMenuTable } from './contextMenuTable';
import { keyInput } from '../testing/keys';
import { dialogKeyTable, keyTable, type KeyState } from './keyTable';
import { menuEventTable } from './menuEventTable';
import { allActions, controlActions, type ActionName } from './registry';
import { shortcutGroups } from './shortcuts';
import { initialState } from '../store/state';

const D = '2026-03-04';

const known = new Set<string>(allActions.map((a) => a.name));

/** Every key a row may be asked about: each letter and named key, with and without each modifier. */
function everyKeyRowAction(rows: typeof keyTable): string[] {
  const keys = ['Tab', 'Unidentified', 'Escape', 'Delete', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ...'cxspotnNzZfaAI1230=+-?/\\'];
  const state: KeyState = {
    desktop: false,
    view: 'timeline',
    panelType: 'task',
    taskOpen: true,
    hideTimelineView: false,
    hideTimeboxView: false,
    freeBlockSelected: true,
    dialogOpen: false,
  };
  const names: string[] = [];
  for (const key of keys) {
    for (const mods of [{}, { ctrl: true }, { shift: true }, { ctrl: true, shift: true }, { ctrl: true, alt: true }]) {
      const input = keyInput(key, { code: key === 'Unidentified' ? 'Tab' : '', ...mods });
      for (const row of rows) if (row.holds(input, state)) names.push(row.action(input, state));
    }
  }
  return names;
}

describe('the action registry', () => {
  it('holds each name once', () => {
    const names = allActions.map((a) => a.name);
    expect(new Set(names).size).toBe(names.length);
  });

  it('is reached by every row of the key tables, the menu events, the context menu and the buttons, and each of its actions by one of them', () => {
    const state = initialState(undefined, D);
    const named = [
      ...everyKeyRowAction(keyTable),
      ...everyKeyRowAction(dialogKeyTable),
      ...keyTable.flatMap((row) => (row.shown ?? []).map((shown) => shown.action)),
      ...menuEventTable
        .flatMap((row) => ['task', 'timeline', 'timebox', null].map((payload) => row.action(payload, state)))
        .filter((n) => n !== undefined),
      ...contextMenuTable.flatMap((item) => (item.kind === 'separator' ? [] : [item.action])),
    ];
    expect(named.filter((name) => !known.has(name))).toEqual([]);
    const reached = new Set([...named, ...controlActions]);
    expect(allActions.map((a) => a.name).filter((name) => !reached.has(name))).toEqual([]);
  });

  it('lists in the shortcuts dialog only keys the key table acts on, with the registry’s texts', () => {
    const tableKeys = new Set(keyTable.flatMap((row) => (row.shown ?? []).map((shown) => shown.keys.join(' '))));
    const listed = shortcutGroups.flatMap((g) => g.shortcuts);
    expect(listed.every((s) => s.keys.length > 0)).toBe(true);
    for (const shortcut of listed.filter((s) => s.keys.length > 0 && !s.description.includes('/') && !s.description.includes('±'))) {
      expect(tableKeys).toContain(shortcut.keys.join(' '));
    }
    const labels = new Set(allActions.map((a) => a.label));
    expect(listed.filter((s) => !labels.has(s.description)).map((s) => s.description)).toEqual([
      'Nudge task ±1 day (Timeline)',
      'Previous / next sidebar item',
      'Previous / next task',
      'Task in the column to the left / right',
    ]);
  });

  const panelCases: { name: ActionName; panel: unknown }[] = [
    { name: 'newTask', panel: { type: 'task', mode: 'create', projectId: INBOX_PROJECT_ID } },
    { name: 'newProject', panel: { type: 'project', mode: 'create' } },
    { name: 'newArea', panel: { type: 'area', mode: 'create' } },
  ];
  it.each(panelCases)('$name opens its panel in create mode', ({ name, panel }) => {
    const h = pageHarness();
    expect(h.perform(name)).toBe(true);
    expect(h.state().shown.panel).toEqual(panel);
  });

  it('switches views by name, cycles past hidden ones, and refuses a hidden view', () => {
    const h = pageHarness();
    h.perform('showTimeboxView');
    expect(h.state().navigation.view).toBe('timebox');
    const cycle = () => {
      h.perform('cycleView');
      return h.state().navigation.view;
    };
    expect([cycle(), cycle(), cycle()]).toEqual(['task', 'timeline', 'timebox']);
    h.ops.prefs.set({ hideTimelineView: true });
    expect(h.perform('showTimelineView')).toBe(false);
    expect([cycle(), cycle(), cycle()]).toEqual(['task', 'timebox', 'task']);
    h.ops.prefs.set({ hideTimeboxView: true });
    expect(cycle()).toBe('task');
  });

  it('flips the sidebar and the Inbox', () => {
    const h = pageHarness();
    const { sidebarCollapsed, hideInbox } = h.state().prefs;
    h.perform('toggleSidebar');
    h.perform('toggleInbox');
    expect(h.state().prefs).toMatchObject({ sidebarCollapsed: !sidebarCollapsed, hideInbox: !hideInbox });
    h.perform('toggleSidebar');
    expect(h.state().prefs.sidebarCollapsed).toBe(sidebarCollapsed);
  });

  it.each([
    { desktop: true, scale: 1.48, zoomIn: 1.5, zoomOut: 1.43 },
    { desktop: true, scale: 0.82, zoomIn: 0.87, zoomOut: 0.8 },
    { desktop: false, scale: 1.3, zoomIn: 1.4, zoomOut: 1.2 },
    { desktop: false, scale: 1.5, zoomIn: 1.5, zoomOut: 1.4 },
  ])('zooms in $desktop steps from $scale', ({ desktop, scale, zoomIn, zoomOut }) => {
    const h = pageHarness({ desktop });
    h.ops.prefs.set({ uiScale: scale });
    h.perform('zoomIn');
    expect(h.state().prefs.uiScale).toBe(zoomIn);
    h.ops.prefs.set({ uiScale: scale });
    h.perform('zoomOut');
    expect(h.state().prefs.uiScale).toBe(zoomOut);
    h.perform('zoomReset');
    expect(h.state().prefs.uiScale).toBe(1);
  });

  it.each([
    ['the keys', 'undo', 'redo'],
    ['the Edit menu outside a text field', 'undoFromMenu', 'redoFromMenu'],
  ] as const)('undoes and redoes the last task change from %s', (_from, undo, redo) => {
    const h = pageHarness({ state: { tasks: [makeTask({ id: 't1', title: 'Old' })] } });
    h.ops.tasks.change('t1', { title: 'New' });
    h.perform(undo);
    expect(h.state().entities.tasks[0]!.title).toBe('Old');
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['Undo: Update "Old"']);
    h.perform(redo);
    expect(h.state().entities.tasks[0]!.title).toBe('New');
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['Redo: Update "Old"']);
    h.perform(redo);
    // Each step's notice replaces the one before: a held key does not stack them.
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['Nothing to redo']);
  });

  it('says which change an undo reverted when the last change made no entry', async () => {
    const h = pageHarness({
      state: {
        projects: [makeProject({ id: 'p1', title: 'Errands' }), makeProject({ id: 'p2', title: 'Garden' })],
        tasks: [makeTask({ id: 't1', title: 'Buy milk', projectId: 'p1' })],
      },
    });
    h.ops.tasks.change('t1', { status: 'completed' });
    h.ops.deletes.project('p2');
    h.state().shown.confirmation!.onSave();
    await h.settle();
    h.perform('undo');
    expect(h.state().entities.projects.map((p) => p.id)).toEqual(['p1']);
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['Undo: Update "Buy milk"']);
  });

  describe('on the open task', () => {
    const world = () =>
      pageHarness({
        state: {
          projects: [makeProject({ id: 'p1' })],
          tasks: [makeTask({ id: 't1', when: '2026-03-10', deadline: '2026-03-12' }), makeTask({ id: 't2', when: 'Someday', deadline: 'next week' })],
        },
      });

    it('does nothing without one', () => {
      const h = world();
      const names: ActionName[] = ['startTask', 'completeTask', 'moveTaskToToday', 'nudgeTaskLater'];
      expect(names.map((name) => h.perform(name))).toEqual([false, false, false, false]);
      expect(h.changes()).toEqual([]);
    });

    it.each([
      { name: 'startTask', status: 'in_progress' },
      { name: 'pauseTask', status: 'paused' },
      { name: 'completeTask', status: 'completed' },
      { name: 'cancelTask', status: 'cancelled' },
      { name: 'reopenTask', status: 'open' },
    ] as const)('$name sets the status $status', ({ name, status }) => {
      const h = world();
      h.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
      h.perform(name);
      expect(h.changes()).toEqual([['updateTask', 't1', { status }]]);
    });

    it('moves it to Today', () => {
      const h = world();
      h.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
      h.perform('moveTaskToToday');
      expect(h.changes()).toEqual([['updateTask', 't1', { when: 'Today' }]]);
    });

    it('nudges its day texts on the timeline only, and leaves other texts alone', () => {
      const h = world();
      h.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
      expect(h.perform('nudgeTaskLater')).toBe(false);
      h.ops.navigation.setView('timeline');
      h.perform('nudgeTaskLater');
      h.perform('nudgeTaskEarlier');
      h.perform('nudgeTaskEarlier');
      h.ops.panel.open({ type: 'task', mode: 'view', id: 't2' });
      h.perform('nudgeTaskLater');
      expect(h.changes()).toEqual([
        ['updateTask', 't1', { when: '2026-03-11', deadline: '2026-03-13' }],
        ['updateTask', 't1', { when: '2026-03-10', deadline: '2026-03-12' }],
        ['updateTask', 't1', { when: '2026-03-09', deadline: '2026-03-11' }],
      ]);
      expect(h.state().session.currentDay).toBe(D);
    });
  });

  it('focuses the search box, toggles settings, and dismisses the shortcuts dialog before the panel', () => {
    const h = pageHarness();
    h.perform('focusSearch');
    expect(h.searchFocuses()).toBe(1);
    h.perform('toggleSettings');
    expect(h.state().shown.panel).toEqual({ type: 'appSettings' });
    h.perform('toggleShortcuts');
    h.perform('dismiss');
    expect(h.state().shown).toMatchObject({ shortcutsDialog: false, panel: { type: 'appSettings' } });
    h.perform('dismiss');
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    h.perform('toggleSettings');
    h.perform('toggleSettings');
    expect(h.state().shown.panel).toEqual({ type: 'none' });
  });

  it('dismisses the About dialog first and the task context menu last', () => {
    const h = pageHarness();
    h.ops.dialogs.showAbout();
    h.perform('toggleShortcuts');
    h.perform('dismiss');
    expect(h.state().shown).toMatchObject({ aboutDialog: false, shortcutsDialog: true });
    h.perform('dismiss');
    h.ops.dialogs.openContextMenu({ x: 10, y: 20, taskId: 't1' });
    h.perform('dismiss');
    expect(h.state().shown.contextMenu).toBeNull();
  });
});
