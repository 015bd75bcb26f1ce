import { describe, expect, it } from 'vitest';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import { workingTags } from '../rules/tagEdits';
import { inboxArea, inboxProject, makeArea, makeBlock, makeProject, makeTask } from '../testing/fixtures';
import { pageHarness } from '../testing/pageHarness';

const D = '2026-03-04';
const areas = [inboxArea, makeArea({ id: 'a1', title: 'Work' })];
const projects = [inboxProject, makeProject({ id: 'p1', areaId: 'a1', title: 'Site' })];

describe('first load', () => {
  it('reads a fresh store as a first start and needs no second load', async () => {
    const h = pageHarness({ snapshots: [{ areas: [inboxArea], projects: [inboxProject], tasks: [], tagDefinitions: [], timeBlocks: [] }] });
    await h.ops.load.loadInitial();
    expect(h.members()).toMatchObject({ loaded: true, firstStart: true });
    expect(h.state().entities.projects.map((p) => p.id)).toEqual([INBOX_PROJECT_ID]);
    expect(h.state().entities.tags.map((t) => t.label)).toEqual(['hardware', 'software', 'marketing', 'urgent', 'design']);
    expect(h.calls).toEqual([['loadAll']]);
  });

  it('keeps the seed Inbox area when the snapshot has tasks but no areas, and completes the tasks', async () => {
    const h = pageHarness({
      snapshots: [{ projects: [inboxProject], tasks: [{ id: 't1', projectId: INBOX_PROJECT_ID, title: 'x', status: 'open' }] }],
    });
    await h.ops.load.loadInitial();
    expect(h.state().entities.areas.map((a) => a.id)).toEqual([INBOX_AREA_ID]);
    expect(h.state().entities.tasks[0]).toMatchObject({ tags: [], checklist: [], sortOrder: 0 });
    expect(h.state().session.firstStart).toBe(false);
  });

  it('adopts an Inbox stored under other ids, moving its tasks and its area', async () => {
    const h = pageHarness({
      snapshots: [
        {
          areas: [makeArea({ id: 'old-area', title: 'Inbox' })],
          projects: [makeProject({ id: 'old-inbox', areaId: 'old-area', title: 'Inbox' }), makeProject({ id: 'p2', areaId: 'old-area' })],
          tasks: [makeTask({ id: 't1', projectId: 'old-inbox' })],
        },
      ],
    });
    await h.ops.load.loadInitial();
    expect(h.state().entities.areas.map((a) => a.id)).toEqual([INBOX_AREA_ID]);
    expect(h.state().entities.projects.map((p) => [p.id, p.areaId])).toEqual([
      [INBOX_PROJECT_ID, INBOX_AREA_ID],
      ['p2', INBOX_AREA_ID],
    ]);
    expect(h.state().entities.tasks[0]!.projectId).toBe(INBOX_PROJECT_ID);
    expect(h.changes()).toEqual([]);
  });

  it('loads again after an empty snapshot and takes only the lists that came back', async () => {
    const tags = [{ id: 'g1', label: 'home', color: '#ff6b5c', sortOrder: 0 }];
    const h = pageHarness({ snapshots: [{}, { areas, projects: [], tagDefinitions: tags }] });
    await h.ops.load.loadInitial();
    expect(h.calls).toEqual([['loadAll'], ['loadAll']]);
    expect(h.state().entities.areas).toEqual(areas);
    expect(h.state().entities.projects.map((p) => p.id)).toEqual([INBOX_PROJECT_ID]);
    expect(h.state().entities.tags).toEqual(tags);
    expect(h.state().session.firstStart).toBe(true);
  });

  it.each([
    { name: 'an error', failure: new Error('offline'), reason: 'offline' },
    { name: 'a native rejection text', failure: 'database disk image is malformed', reason: 'database disk image is malformed' },
    { name: 'a value without text', failure: { code: 5 }, reason: 'the store gave no reason' },
  ])('keeps $name as the reason of a failed first load, and the page unloaded', async ({ failure, reason }) => {
    const h = pageHarness({ failing: { loadAll: failure }, state: { loaded: false } });
    await h.ops.load.loadInitial();
    expect(h.state().session).toMatchObject({ loaded: false, loadFailure: reason, firstStart: false });
    expect(h.state().shown.notices).toEqual([]);
    expect(h.logs).toEqual([['API load failed:', failure]]);
  });

  it('sends no change before a load has answered, and nothing of it is marked as refused', async () => {
    const h = pageHarness({ snapshots: [new Error('disk I/O error'), { areas, projects }], state: { loaded: false } });
    await h.ops.load.loadInitial();
    h.ops.tasks.quickAdd('Typed on the error screen');
    h.ops.areas.save({ title: 'Work', color: 'amber' });
    h.ops.sample.request();
    await h.settle();
    expect(h.changes()).toEqual([]);
    expect(h.state().session.refusals).toEqual([]);
    expect(h.state().shown.notices.map((n) => n.message)).not.toContain('Not saved: disk I/O error');

    await h.ops.load.retryInitial();
    expect(h.state().session).toMatchObject({ loaded: true, loadFailure: null });
    expect(h.state().entities.areas).toEqual(areas);
    h.ops.areas.save({ title: 'Home', color: 'amber' });
    expect(h.changes().map(([method]) => method)).toEqual(['createArea']);
  });

  it('tries again only after a failure: a second Try Again while the load runs asks once', async () => {
    const h = pageHarness({ snapshots: [new Error('database is locked'), { areas, projects }], state: { loaded: false } });
    await h.ops.load.loadInitial();
    const retried = h.ops.load.retryInitial();
    expect(h.state().session.loadFailure).toBeNull();
    void h.ops.load.retryInitial();
    await retried;
    expect(h.calls).toEqual([['loadAll'], ['loadAll']]);
    await h.ops.load.retryInitial();
    expect(h.calls).toHaveLength(2);
  });

  it('writes a failed second load to the console only', async () => {
    const h = pageHarness({ snapshots: [{}, new Error('gone')] });
    await h.ops.load.loadInitial();
    expect(h.logs).toEqual([['Fresh data re-fetch failed:', new Error('gone')]]);
    expect(h.state().shown.notices).toEqual([]);
  });

  it('clears past task blocks after the load when daily clearing is on', async () => {
    const h = pageHarness({
      snapshots: [
        {
          areas,
          projects,
          timeBlocks: [
            makeBlock({ id: 'old', taskId: 't1', date: '2026-03-03' }),
            makeBlock({ id: 'today', taskId: 't1', date: D }),
            makeBlock({ id: 'free' }),
            makeBlock({ id: 'free-dated', date: '2026-03-01' }),
          ],
        },
      ],
    });
    h.ops.prefs.set({ tbClearDaily: true });
    await h.ops.load.loadInitial();
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['today', 'free', 'free-dated']);
    expect(h.changes()).toEqual([['deleteTimeBlock', 'old']]);
    h.clear();
    h.ops.day.refreshDay('2026-03-05');
    expect(h.changes()).toEqual([['deleteTimeBlock', 'today']]);
  });
});

describe('notices', () => {
  it('expire after 4000 ms; one closed earlier stays closed', () => {
    const h = pageHarness();
    h.ops.notices.show('first');
    h.advance(1000);
    h.ops.notices.show('second');
    h.ops.notices.dismiss(h.state().shown.notices[1]!.id);
    h.advance(2999);
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['first']);
    h.advance(1);
    expect(h.state().shown.notices).toEqual([]);
    h.advance(5000);
    expect(h.state().shown.notices).toEqual([]);
  });

  it("carry the store's reason, from a plain-text rejection and from an error object alike", async () => {
    const h = pageHarness({ failing: { updateArea: 'database or disk is full', createArea: new Error('HTTP 500') } });
    h.ops.areas.save({ id: 'a1', title: 'x', color: 'amber' });
    h.ops.areas.save({ title: 'y', color: 'amber' });
    await h.settle();
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['Not saved: database or disk is full', 'Not saved: HTTP 500']);
    expect(h.logs[0]).toEqual(['API error:', 'database or disk is full']);
  });
});

describe('panel routing', () => {
  function withDirtySettings() {
    const h = pageHarness();
    let saved = 0;
    h.ops.panel.open({ type: 'appSettings' });
    h.ops.editors.registerSettingsForm({ isDirty: () => true, save: () => void (saved += 1) });
    return { h, saved: () => saved };
  }

  it('asks before leaving unsaved settings; Discard proceeds without saving', () => {
    const { h, saved } = withDirtySettings();
    h.ops.panel.open({ type: 'tags' });
    expect(h.state().shown.panel.type).toBe('appSettings');
    expect(h.state().shown.confirmation).toMatchObject({ message: 'Save settings changes?', variant: 'save' });
    h.state().shown.confirmation!.onDiscard!();
    expect(h.state().shown.panel).toEqual({ type: 'tags' });
    expect(h.state().shown.confirmation).toBeNull();
    expect(saved()).toBe(0);
  });

  it('saves first on Save; dismissing leaves everything', () => {
    const { h, saved } = withDirtySettings();
    h.ops.panel.close();
    h.ops.confirmation.dismiss();
    expect(h.state().shown.panel.type).toBe('appSettings');
    h.ops.panel.close();
    h.state().shown.confirmation!.onSave();
    expect(saved()).toBe(1);
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    // Only a close that needed no question takes the focus away.
    expect(h.blurs()).toBe(0);
    h.ops.panel.close();
    expect(h.blurs()).toBe(1);
  });

  describe('a task editor with unsaved edits', () => {
    const editing = () => {
      const h = pageHarness({
        state: { tasks: [makeTask({ id: 't1', projectId: 'project-inbox' }), makeTask({ id: 't2', projectId: 'project-inbox' })] },
      });
      h.ops.panel.open({ type: 'task', mode: 'edit', id: 't1' });
      let dirty = true;
      let saved = 0;
      h.ops.editors.registerTaskEditor({
        isDirty: () => dirty,
        save: () => {
          saved += 1;
          dirty = false;
        },
        discard: () => {
          dirty = false;
        },
      });
      return { h, saved: () => saved };
    };

    it.each([
      {
        leave: 'another task',
        go: (h: ReturnType<typeof pageHarness>) => h.ops.panel.open({ type: 'task', mode: 'view', id: 't2' }),
        panel: { type: 'task', mode: 'view', id: 't2' },
      },
      { leave: 'another panel', go: (h: ReturnType<typeof pageHarness>) => h.ops.panel.open({ type: 'tags' }), panel: { type: 'tags' } },
      { leave: 'a sidebar filter', go: (h: ReturnType<typeof pageHarness>) => h.ops.navigation.selectFocus('today'), panel: { type: 'none' } },
      {
        leave: 'a project',
        go: (h: ReturnType<typeof pageHarness>) => h.ops.navigation.selectProject('project-inbox'),
        panel: { type: 'project', mode: 'view', id: 'project-inbox' },
      },
      { leave: 'a click beside the panel', go: (h: ReturnType<typeof pageHarness>) => h.ops.panel.close(), panel: { type: 'none' } },
    ])('asks before leaving it for $leave; nothing moves until Save saves and goes on', ({ go, panel }) => {
      const { h, saved } = editing();
      const focus = h.state().navigation.focus;
      go(h);
      expect(h.state().shown.confirmation).toMatchObject({ message: 'Save unsaved changes?', variant: 'save' });
      expect(h.state().shown.panel).toEqual({ type: 'task', mode: 'edit', id: 't1' });
      expect(h.state().navigation.focus).toBe(focus);
      h.state().shown.confirmation!.onSave();
      expect(saved()).toBe(1);
      expect(h.state().shown.confirmation).toBeNull();
      expect(h.state().shown.panel).toEqual(panel);
    });

    it('goes on without saving on Discard, and asks nothing when the same task is asked for again', () => {
      const { h, saved } = editing();
      h.ops.panel.open({ type: 'task', mode: 'edit', id: 't1' });
      expect(h.state().shown.confirmation).toBeNull();
      h.ops.panel.open({ type: 'task', mode: 'view', id: 't2' });
      h.state().shown.confirmation!.onDiscard!();
      expect(saved()).toBe(0);
      expect(h.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 't2' });
    });
  });

  it('selectFocus clears the selection, keeps the tag and remembers the filter', () => {
    const h = pageHarness();
    h.ops.navigation.setSelection({ projectId: 'p1', areaId: 'a1' });
    h.ops.navigation.setTagFilter('urgent');
    h.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
    h.ops.navigation.selectFocus('today');
    expect(h.members()).toMatchObject({
      focus: 'today',
      selectedProjectId: undefined,
      selectedAreaId: undefined,
      tagFilter: 'urgent',
      panel: { type: 'none' },
    });
    expect(h.state().prefs.navFilter).toBe('today');
  });

  it('falls back to Anytime when the current filter is hidden, and to the Task View when its view is', () => {
    const h = pageHarness();
    h.ops.navigation.selectFocus('logbook');
    h.ops.navigation.setView('timeline');
    h.ops.prefs.set({ visibleFocusFilters: ['today', 'anytime'] });
    expect(h.state().navigation.focus).toBe('anytime');
    h.ops.prefs.set({ hideTimelineView: true });
    expect(h.state().navigation.view).toBe('task');
    h.ops.navigation.setView('timeline');
    expect(h.state().navigation.view).toBe('task');
  });

  it('reveals the panel task after a view switch', () => {
    const h = pageHarness({
      state: {
        areas: [inboxArea, makeArea({ id: 'a1', collapsed: true })],
        projects,
        tasks: [makeTask({ id: 't1', projectId: 'p1' })],
      },
    });
    h.ops.prefs.set({ tlCollapsedProjects: new Set(['p1', 'p9']) });
    h.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
    h.ops.navigation.setView('timeline');
    expect(h.state().entities.areas[1]!.collapsed).toBe(false);
    expect(h.state().prefs.tlCollapsedProjects).toEqual(new Set(['p9']));
    expect(h.changes()).toEqual([['updateArea', 'a1', { collapsed: false }]]);
  });
});

describe('areas and projects', () => {
  it('creates with the next sortOrder and updates with a cleared description as null', () => {
    const h = pageHarness({ state: { areas, projects } });
    h.ops.areas.save({ title: 'Home', color: 'teal', description: 'chores' });
    const created = h.state().entities.areas[2]!;
    expect(created).toMatchObject({ title: 'Home', color: 'teal', description: 'chores', collapsed: false, sortOrder: 2 });
    h.ops.areas.save({ id: 'a1', title: 'Job', color: 'cobalt', description: undefined });
    expect(h.state().entities.areas[1]).not.toHaveProperty('description');
    h.ops.projects.save({ title: 'Garden', areaId: created.id, color: 'emerald' });
    h.ops.projects.save({ id: 'p1', title: 'Site', areaId: 'a1', color: 'teal', description: 'new' });
    expect(h.changes()).toEqual([
      ['createArea', created],
      ['updateArea', 'a1', { title: 'Job', color: 'cobalt', description: null }],
      ['createProject', { ...h.state().entities.projects[2]!, sortOrder: 2, archived: false }],
      ['updateProject', 'p1', { title: 'Site', areaId: 'a1', color: 'teal', description: 'new' }],
    ]);
  });
});

describe('checklist items', () => {
  const withItems = () =>
    pageHarness({
      state: {
        tasks: [
          makeTask({
            id: 't1',
            checklist: [
              { id: 'c1', text: 'one', done: false },
              { id: 'c2', text: 'two', done: true },
            ],
          }),
        ],
      },
    });
  const texts = (h: ReturnType<typeof pageHarness>) => h.state().entities.tasks[0]!.checklist.map((i) => i.text);

  it('puts a removed item back last on undo and deletes it again on redo', () => {
    const h = withItems();
    h.ops.checklist.remove('t1', 'c1');
    expect(h.ops.history.undo()).toBe('Delete checklist item "one"');
    expect(texts(h)).toEqual(['two', 'one']);
    h.ops.history.redo();
    expect(texts(h)).toEqual(['two']);
    expect(h.changes()).toEqual([
      ['deleteChecklistItem', 't1', 'c1'],
      ['createChecklistItem', 't1', { id: 'c1', text: 'one', done: false }],
      ['deleteChecklistItem', 't1', 'c1'],
    ]);
  });

  it('labels ticks by their new state and ignores unknown items', () => {
    const h = withItems();
    h.ops.checklist.toggle('t1', 'c1');
    h.ops.checklist.toggle('t1', 'c2');
    h.ops.checklist.toggle('t1', 'missing');
    h.ops.checklist.remove('t1', 'missing');
    expect(h.ops.history.undo()).toBe('Uncheck "two"');
    expect(h.ops.history.undo()).toBe('Check "one"');
    expect(h.ops.history.undo()).toBeUndefined();
    expect(h.changes().map((c) => c.slice(2))).toEqual([
      ['c1', { done: true }],
      ['c2', { done: false }],
      ['c2', { done: true }],
      ['c1', { done: false }],
    ]);
  });

  it('adds and edits items as entries', () => {
    const h = withItems();
    h.ops.checklist.add('t1', 'three');
    const added = h.state().entities.tasks[0]!.checklist[2]!;
    h.ops.checklist.edit('t1', 'c2', 'TWO');
    expect(h.ops.history.undo()).toBe('Edit checklist item');
    expect(h.ops.history.undo()).toBe('Add checklist item "three"');
    expect(texts(h)).toEqual(['one', 'two']);
    expect(h.changes()).toEqual([
      ['createChecklistItem', 't1', { id: added.id, text: 'three', done: false }],
      ['updateChecklistItem', 't1', 'c2', { text: 'TWO' }],
      ['updateChecklistItem', 't1', 'c2', { text: 'two' }],
      ['deleteChecklistItem', 't1', added.id],
    ]);
  });
});

describe('deletes', () => {
  const world = () =>
    pageHarness({
      state: {
        areas,
        projects: [...projects, makeProject({ id: 'p2', areaId: 'a2', title: '' })],
        tasks: [
          makeTask({ id: 't1', projectId: 'p1', title: 'Plan', checklist: [{ id: 'c1', text: 'x', done: false }] }),
          makeTask({ id: 't2', projectId: INBOX_PROJECT_ID }),
        ],
      },
    });

  it('asks about an area with singular nouns and removes it with its projects and tasks', () => {
    const h = world();
    h.ops.panel.open({ type: 'area', mode: 'edit', id: 'a1' });
    h.ops.deletes.area('a1');
    expect(h.state().shown.confirmation).toMatchObject({
      message: 'Delete "Work"? This will also delete 1 project and 1 task.',
      variant: 'delete',
    });
    h.state().shown.confirmation!.onSave();
    expect(h.state().entities.areas.map((a) => a.id)).toEqual([INBOX_AREA_ID]);
    expect(h.state().entities.projects.map((p) => p.id)).toEqual([INBOX_PROJECT_ID, 'p2']);
    expect(h.state().entities.tasks.map((t) => t.id)).toEqual(['t2']);
    expect(h.state().shown).toMatchObject({ panel: { type: 'none' }, confirmation: null });
    expect(h.changes()).toEqual([['deleteArea', 'a1']]);
    expect(h.ops.history.undo()).toBeUndefined();
  });

  it('names projects by their fallback and leaves the task count out when there are none', () => {
    const h = world();
    h.ops.deletes.project('p2');
    expect(h.state().shown.confirmation!.message).toBe('Delete "Project"?');
    h.ops.confirmation.dismiss();
    h.ops.deletes.project('p1');
    expect(h.state().shown.confirmation!.message).toBe('Delete "Site"? This will also delete 1 task.');
    expect(h.changes()).toEqual([]);
  });

  it('deletes a task undoably; undo re-creates it with its checklist at the end', () => {
    const h = world();
    h.ops.panel.open({ type: 'task', mode: 'edit', id: 't1' });
    h.ops.deletes.task('t1');
    expect(h.state().shown.confirmation!.message).toBe('Delete "Plan"?');
    h.state().shown.confirmation!.onSave();
    const saved = { ...makeTask({ id: 't1', projectId: 'p1', title: 'Plan', checklist: [{ id: 'c1', text: 'x', done: false }] }) };
    expect(h.ops.history.undo()).toBe('Delete "Plan"');
    expect(h.state().entities.tasks.map((t) => t.id)).toEqual(['t2', 't1']);
    expect(h.changes()).toEqual([
      ['deleteTask', 't1'],
      ['createTask', saved],
    ]);
  });

  it('drops the time blocks of a deleted task locally, as the store does, and undo plans them again', () => {
    const planned = makeBlock({ id: 'k', taskId: 't2', date: D });
    const h = pageHarness({
      state: { tasks: [makeTask({ id: 't2', projectId: INBOX_PROJECT_ID })], timeBlocks: [planned, makeBlock({ id: 'free' })] },
    });
    h.ops.deletes.taskAtOnce('t2');
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['free']);
    h.ops.history.undo();
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['free', 'k']);
    expect(h.changes().slice(1)).toEqual([
      ['createTask', expect.objectContaining({ id: 't2' })],
      ['createTimeBlock', planned],
    ]);
  });

  it.each([
    {
      name: 'undoing the delete of a task',
      before: (h: ReturnType<typeof world>) => h.ops.deletes.taskAtOnce('t1'),
      back: (h: ReturnType<typeof world>) => h.ops.history.undo(),
    },
    {
      name: 'redoing the creation of a task',
      before: (h: ReturnType<typeof world>) => {
        h.ops.tasks.create({ title: 'Later', projectId: 'p1' });
        h.ops.history.undo();
      },
      back: (h: ReturnType<typeof world>) => h.ops.history.redo(),
    },
  ])('brings no task back into a project deleted meanwhile: $name', ({ before, back }) => {
    const h = world();
    before(h);
    h.ops.deletes.project('p1');
    h.state().shown.confirmation!.onSave();
    const sent = h.changes().length;
    expect(back(h)).toBeDefined();
    expect(h.state().entities.tasks.map((t) => t.id)).toEqual(['t2']);
    expect(h.changes().slice(sent)).toEqual([]);
  });

  it('undoes a move out of a project deleted meanwhile by leaving the task where it is, with its other keys restored', () => {
    const h = world();
    h.ops.tasks.change('t1', { projectId: 'p2', sortOrder: 4, title: 'Plan again' });
    h.ops.deletes.project('p1');
    h.state().shown.confirmation!.onSave();
    const sent = h.changes().length;
    h.ops.history.undo();
    expect(h.state().entities.tasks.find((t) => t.id === 't1')).toMatchObject({ projectId: 'p2', sortOrder: 4, title: 'Plan' });
    expect(h.changes().slice(sent)).toEqual([['updateTask', 't1', { title: 'Plan' }]]);
  });

  it('deletes the panel task at once from the keyboard', () => {
    const h = world();
    h.ops.panel.open({ type: 'task', mode: 'view', id: 't2' });
    h.ops.deletes.taskAtOnce('t2');
    expect(h.state().shown.confirmation).toBeNull();
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    expect(h.changes()).toEqual([['deleteTask', 't2']]);
    expect(h.ops.history.undo()).toMatch(/^Delete "/);
  });

  it.each([
    { name: 'the selected project, deleted', select: { projectId: 'p1' }, remove: 'project p1', left: {} },
    { name: 'the selected area, deleted', select: { areaId: 'a1' }, remove: 'area a1', left: {} },
    { name: 'a project selected in a deleted area', select: { projectId: 'p1' }, remove: 'area a1', left: {} },
    { name: 'another project, kept', select: { projectId: 'p2' }, remove: 'project p1', left: { projectId: 'p2' } },
    { name: 'another area, kept', select: { areaId: 'a2' }, remove: 'area a1', left: { areaId: 'a2' } },
  ])('clears a selection whose item is deleted: $name', ({ select, remove, left }) => {
    const h = world();
    h.ops.navigation.setSelection(select);
    const [kind, id] = remove.split(' ') as ['area' | 'project', string];
    h.ops.deletes[kind](id);
    h.state().shown.confirmation!.onSave();
    const { selectedProjectId, selectedAreaId } = h.state().navigation;
    expect({ projectId: selectedProjectId, areaId: selectedAreaId }).toEqual({ projectId: undefined, areaId: undefined, ...left });
  });
});

describe('tags', () => {
  it('adds a new label once, coloured from the palette by the number already held', () => {
    const eight = Array.from({ length: 8 }, (_, i) => ({ label: `t${i}`, color: '#000000' }));
    const h = pageHarness({ state: { tags: eight } });
    h.ops.tags.ensure('fresh');
    h.ops.tags.ensure('fresh');
    h.ops.tags.ensure('t3');
    h.ops.tags.ensure('next');
    expect(h.changes()).toEqual([
      ['createTag', { label: 'fresh', color: '#ff6b5c' }],
      ['createTag', { label: 'next', color: '#f5b34c' }],
    ]);
  });

  it('renames and removes labels on tasks, each undoable', () => {
    const h = pageHarness({
      state: {
        tasks: [makeTask({ id: 't1', tags: ['home', 'urgent'] }), makeTask({ id: 't2', tags: ['urgent'] }), makeTask({ id: 't3', tags: [] })],
      },
    });
    h.ops.tags.renameOnTasks('urgent', 'now');
    expect(h.state().entities.tasks.map((t) => t.tags)).toEqual([['home', 'now'], ['now'], []]);
    h.ops.tags.removeFromTasks('home');
    expect(h.ops.history.undo()).toBe('Delete tag "home"');
    expect(h.ops.history.undo()).toBe('Rename tag "urgent" to "now"');
    expect(h.state().entities.tasks.map((t) => t.tags)).toEqual([['home', 'urgent'], ['urgent'], []]);
    expect(h.changes()).toEqual([
      ['updateTask', 't1', { tags: ['home', 'now'] }],
      ['updateTask', 't2', { tags: ['now'] }],
      ['updateTask', 't1', { tags: ['now'] }],
      ['updateTask', 't1', { tags: ['home', 'now'] }],
      ['updateTask', 't1', { tags: ['home', 'urgent'] }],
      ['updateTask', 't2', { tags: ['urgent'] }],
    ]);
  });

  it('saves the tag manager with one update per task whose labels change, and one undo restores them all', () => {
    const tags = [
      { id: 'g1', label: 'urgent', color: '#ff6b5c', sortOrder: 0 },
      { id: 'g2', label: 'focus', color: '#f5b34c', sortOrder: 1 },
    ];
    const h = pageHarness({
      state: {
        tags,
        tasks: [makeTask({ id: 't1', tags: ['urgent'] }), makeTask({ id: 't2', tags: ['focus', 'home'] }), makeTask({ id: 't3', tags: ['home'] })],
      },
    });
    const swapped = workingTags(tags).map((e) => ({ ...e, label: e.label === 'urgent' ? 'focus' : 'urgent' }));
    expect(h.ops.tags.saveManaged(tags, swapped)).toBe(true);
    expect(h.state().entities.tasks.map((t) => t.tags)).toEqual([['focus'], ['urgent', 'home'], ['home']]);
    expect(h.changes().filter(([m]) => m === 'updateTask')).toEqual([
      ['updateTask', 't1', { tags: ['focus'] }],
      ['updateTask', 't2', { tags: ['urgent', 'home'] }],
    ]);
    expect(h.ops.history.undo()).toBe('Save tag changes');
    expect(h.state().entities.tasks.map((t) => t.tags)).toEqual([['urgent'], ['focus', 'home'], ['home']]);
  });

  it('saves the tag list whole and closes the panel', () => {
    const h = pageHarness();
    h.ops.panel.open({ type: 'tags' });
    const list = [
      { id: 'g1', label: 'home', color: '#ff6b5c', sortOrder: 0 },
      { label: 'new', color: '#40e0cf' },
    ];
    h.ops.tags.saveAll(list);
    expect(h.state().entities.tags).toEqual(list);
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    expect(h.changes()).toEqual([['replaceTags', list]]);
  });
});
