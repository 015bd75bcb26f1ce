import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { inboxArea, inboxProject, makeArea, makeBlock, makeProject, makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';

const D = '2026-03-04';
const areas = [inboxArea, makeArea({ id: 'a1', title: 'Work' })];
const projects = [inboxProject, makeProject({ id: 'p1', areaId: 'a1', title: 'Site' })];

describe('Quick Add', () => {
  it('places the task after every Inbox task, keeps the panel, and undo and redo remove and restore it', () => {
    const h = pageHarness({
      state: {
        tasks: [
          makeTask({ projectId: INBOX_PROJECT_ID, status: 'cancelled' }),
          makeTask({ projectId: INBOX_PROJECT_ID }),
          makeTask({ projectId: 'p1' }),
        ],
        panel: { type: 'tags' },
      },
    });
    h.ops.tasks.quickAdd('   ');
    expect(h.changes()).toEqual([]);
    h.ops.tasks.quickAdd('  Call Ann ');
    const added = h.state().entities.tasks.at(-1)!;
    expect(added).toMatchObject({ title: 'Call Ann', projectId: INBOX_PROJECT_ID, sortOrder: 2, status: 'open', tags: [], checklist: [] });
    expect(h.state().shown.panel).toEqual({ type: 'tags' });
    expect(h.ops.history.undo()).toBe('Create "Call Ann"');
    expect(h.state().entities.tasks).toHaveLength(3);
    expect(h.ops.history.redo()).toBe('Create "Call Ann"');
    expect(h.state().entities.tasks.at(-1)).toEqual(added);
    expect(h.changes()).toEqual([
      ['createTask', added],
      ['deleteTask', added.id],
      ['createTask', added],
    ]);
  });
});

describe('tasks', () => {
  const base = () =>
    pageHarness({
      state: {
        areas,
        projects,
        tasks: [makeTask({ id: 't1', projectId: 'p1', title: 'Draft', sortOrder: 0 }), makeTask({ id: 't2', projectId: 'p1', sortOrder: 1 })],
      },
    });

  it('creates a task as an undoable entry, last in its project, and redoes it under the same id', () => {
    const h = base();
    h.ops.panel.open({ type: 'task', mode: 'create', projectId: 'p1' });
    h.ops.tasks.create({
      title: 'Call',
      projectId: 'p1',
      when: undefined,
      notes: 'ring twice',
      checklist: [{ id: 'c1', text: 'dial', done: false }],
    });
    const created = h.state().entities.tasks[2]!;
    expect(created).toMatchObject({ title: 'Call', status: 'open', tags: [], sortOrder: 2, notes: 'ring twice' });
    expect(created).not.toHaveProperty('when');
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    expect(h.ops.history.undo()).toBe('Create "Call"');
    expect(h.state().entities.tasks).toHaveLength(2);
    h.ops.history.redo();
    expect(h.changes()).toEqual([
      ['createTask', created],
      ['deleteTask', created.id],
      ['createTask', created],
    ]);
  });

  it('records the title before the change, and undo clears a first when with null', () => {
    const h = base();
    h.ops.tasks.change('t1', { title: 'Final', when: 'Today' });
    expect(h.ops.history.undo()).toBe('Update "Draft"');
    expect(h.state().entities.tasks[0]).not.toHaveProperty('when');
    expect(h.state().entities.tasks[0]!.title).toBe('Draft');
    expect(h.changes()).toEqual([
      ['updateTask', 't1', { title: 'Final', when: 'Today' }],
      ['updateTask', 't1', { title: 'Draft', when: null }],
    ]);
  });

  it('still sends the patch of a task it does not hold, without an undo entry, and leaves the list as it was', () => {
    const h = base();
    const before = h.state().entities.tasks;
    h.ops.tasks.change('elsewhere', { status: 'completed' });
    expect(h.changes()).toEqual([['updateTask', 'elsewhere', { status: 'completed' }]]);
    expect(h.ops.history.undo()).toBeUndefined();
    expect(h.state().entities.tasks).toBe(before);
  });

  it('replaces only the changed task, in its place, and reads each change from the latest list', () => {
    const h = base();
    const [first, second] = h.state().entities.tasks;
    h.ops.tasks.change('t2', { title: 'One' });
    h.ops.tasks.change('t2', { notes: 'two' });
    h.ops.checklist.add('t2', 'three');
    const tasks = h.state().entities.tasks;
    expect(tasks[0]).toBe(first);
    expect(tasks[1]).not.toBe(second);
    expect(tasks[1]).toMatchObject({ id: 't2', title: 'One', notes: 'two', checklist: [{ text: 'three', done: false }] });
    expect(h.ops.history.undo()).toBeDefined();
    expect(h.ops.history.undo()).toBe('Update "One"');
    expect(h.state().entities.tasks[1]).toMatchObject({ title: 'One' });
    expect(h.state().entities.tasks[1]).not.toHaveProperty('notes');
  });

  it('drops the time blocks of a completed task for good; undo only reopens it', () => {
    const h = pageHarness({
      state: {
        areas,
        projects,
        tasks: [makeTask({ id: 't1', projectId: 'p1' })],
        timeBlocks: [makeBlock({ id: 'b1', taskId: 't1', date: D }), makeBlock({ id: 'b2', taskId: 't1' }), makeBlock({ id: 'b3', taskId: 'other' })],
      },
    });
    h.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
    h.ops.tasks.change('t1', { status: 'completed' });
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['b3']);
    h.ops.history.undo();
    expect(h.state().entities.tasks[0]!.status).toBe('open');
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['b3']);
    expect(h.changes()).toEqual([
      ['updateTask', 't1', { status: 'completed' }],
      ['deleteTimeBlock', 'b1'],
      ['deleteTimeBlock', 'b2'],
      ['updateTask', 't1', { status: 'open' }],
    ]);
  });

  it('sends a checklist change as item commands after the task keys; order alone sends nothing, so the page keeps the stored order', () => {
    const h = pageHarness({
      state: {
        tasks: [
          makeTask({
            id: 't1',
            checklist: [
              { id: 'a', text: 'a', done: false },
              { id: 'b', text: 'b', done: false },
              { id: 'c', text: 'c', done: false },
              { id: 'd', text: 'd', done: false },
            ],
          }),
        ],
      },
    });
    h.ops.tasks.applyPatch('t1', {
      title: 'T',
      checklist: [
        { id: 'n', text: 'new', done: false },
        { id: 'c', text: 'c', done: true },
        { id: 'a', text: 'a', done: false },
      ],
    });
    expect(h.changes()).toEqual([
      ['updateTask', 't1', { title: 'T' }],
      ['deleteChecklistItem', 't1', 'b'],
      ['deleteChecklistItem', 't1', 'd'],
      ['createChecklistItem', 't1', { id: 'n', text: 'new', done: false }],
      ['updateChecklistItem', 't1', 'c', { text: 'c', done: true }],
    ]);
    const held = () => h.state().entities.tasks[0]!.checklist.map((i) => `${i.id}${i.done ? '+' : ''}`);
    // The store keeps a and c where they were and puts the new item last.
    expect(held()).toEqual(['a', 'c+', 'n']);
    h.clear();
    h.ops.tasks.applyPatch('t1', { checklist: [...h.state().entities.tasks[0]!.checklist].reverse() });
    expect(h.changes()).toEqual([]);
    expect(held()).toEqual(['a', 'c+', 'n']);
  });
});
