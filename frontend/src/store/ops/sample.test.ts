import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { sampleData } from '../../sample/sampleData';
import { inboxArea, inboxProject, makeArea, makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';

const TODAY = '2026-05-06';
const sample = sampleData(TODAY);
const stored = {
  areas: [inboxArea, ...sample.areas],
  projects: [inboxProject, ...sample.projects.map((p) => ({ ...p, archived: false }))],
  tasks: sample.tasks.map(({ tags: _tags, ...t }) => t),
  tagDefinitions: [{ id: 'tag-1', label: 'stored-only', color: '#000000', sortOrder: 0 }],
  timeBlocks: sample.timeBlocks,
};

const { tagDefinitions: _tags, ...heldSample } = stored;

const created = (h: ReturnType<typeof pageHarness>) => h.calls.map(([method, arg]) => `${method}:${(arg as { id?: string } | undefined)?.id}`);

describe('the sample data', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 4, 6, 9, 30));
  });
  afterEach(() => vi.useRealTimers());

  it('creates every record in order, then shows what the store answers and keeps the tag list', async () => {
    const h = pageHarness({ snapshots: [stored] });
    const tagsBefore = h.state().entities.tags;
    await h.ops.sample.install();
    expect(created(h)).toEqual([
      'createArea:area-work',
      'createArea:area-personal',
      'createProject:project-tasks',
      'createProject:project-goals',
      ...sample.tasks.map((t) => `createTask:${t.id}`),
      ...sample.timeBlocks.map((b) => `createTimeBlock:${b.id}`),
      'loadAll:undefined',
    ]);
    expect(h.calls.find(([m, arg]) => m === 'createTimeBlock' && (arg as { id: string }).id === 'tb-plan')![1]).toMatchObject({ date: TODAY });
    const { areas, projects, tasks, timeBlocks, tags } = h.state().entities;
    expect({ areas, projects, timeBlocks }).toEqual({ areas: stored.areas, projects: stored.projects, timeBlocks: stored.timeBlocks });
    // The reply's tasks come without tags; the client copy completes them.
    expect(tasks).toEqual(sample.tasks);
    expect(tags).toBe(tagsBefore);
  });

  it('stops at the first rejected create, logs it, says so and leaves the client copy alone', async () => {
    const h = pageHarness({
      rejects: ([method, arg]) => (method === 'createTask' && (arg as { id: string }).id === 'task-plan' ? 'locked' : undefined),
    });
    const before = h.state().entities;
    await h.ops.sample.install();
    expect(created(h).at(-1)).toBe('createTask:task-plan');
    expect(h.calls.some(([m]) => m === 'loadAll')).toBe(false);
    expect(h.logs).toEqual([['Failed to create sample data:', 'locked']]);
    expect(h.state().entities).toBe(before);
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['Sample data could not be installed.']);
  });

  it('says that nothing was added when the whole sample is held already, and asks nothing', async () => {
    const h = pageHarness({ state: heldSample, snapshots: [stored] });
    h.perform('requestSampleData');
    await h.settle();
    expect(h.state().shown.confirmation).toBeNull();
    expect(h.calls).toEqual([]);
    expect(h.state().shown.notices.map((n) => n.message)).toEqual(['The sample data is already installed: nothing was added.']);
  });

  it('installs what is missing when the user deleted part of the sample', async () => {
    const h = pageHarness({ state: { ...heldSample, tasks: heldSample.tasks.slice(1) }, snapshots: [stored] });
    h.perform('requestSampleData');
    h.state().shown.confirmation!.onSave();
    await h.settle();
    expect(created(h)).toContain('createTask:task-welcome');
    expect(h.state().shown.notices).toEqual([]);
  });

  it.each([
    { answer: false, installs: false },
    { answer: true, installs: true },
  ])('the first-run answer $answer closes the question and installs only on yes', async ({ answer, installs }) => {
    const h = pageHarness({ state: { firstStart: true }, snapshots: [stored] });
    h.ops.sample.answerFirstRun(answer);
    expect(h.state().session.firstStart).toBe(false);
    await h.settle();
    expect(h.calls.length > 0).toBe(installs);
  });

  it.each([
    { name: 'only the Inbox', state: {}, asks: false },
    { name: 'a task', state: { tasks: [makeTask({ projectId: 'project-inbox' })] }, asks: true },
    { name: 'an area of its own', state: { areas: [inboxArea, makeArea({ id: 'a-home' })] }, asks: true },
  ])('the menu installs at once with $name, else asks first', async ({ state, asks }) => {
    const h = pageHarness({ state, snapshots: [stored] });
    h.perform('requestSampleData');
    const question = h.state().shown.confirmation;
    if (asks) {
      expect(question).toMatchObject({
        message: 'This will add sample projects and tasks to your existing data. Continue?',
        variant: 'delete',
        confirmLabel: 'Install',
      });
      await h.settle();
      expect(h.calls).toEqual([]);
      question!.onSave();
      expect(h.state().shown.confirmation).toBeNull();
    } else {
      expect(question).toBeNull();
    }
    await h.settle();
    expect(created(h)[0]).toBe('createArea:area-work');
  });
});
