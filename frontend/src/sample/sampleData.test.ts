import { describe, expect, it } from 'vitest';
import { describeStep } from '../csv/storeSteps';
import { sampleData, sampleDataSteps, sampleNeedsConfirmation } from './sampleData';

// The last days of a year, so that the day counts cross a month and a year end.
const today = '2026-12-30';

describe('sampleData', () => {
  const data = sampleData(today);

  it('dates each task from the current day', () => {
    expect(data.tasks.map((t) => [t.id, t.when, t.deadline])).toEqual([
      ['task-welcome', '2026-12-30', '2027-01-02'],
      ['task-drag', '2026-12-31', '2027-01-03'],
      ['task-plan', '2026-12-30', '2027-01-04'],
      ['task-messages', '2027-01-01', '2027-01-03'],
      ['task-goal', '2026-12-30', '2027-01-06'],
      ['task-hobby', '2027-01-02', '2027-01-05'],
    ]);
  });

  it('puts every task in the Inbox or a sample project, and every sample project in a sample area', () => {
    const projectIds = new Set(['project-inbox', ...data.projects.map((p) => p.id)]);
    const areaIds = new Set(data.areas.map((a) => a.id));
    for (const task of data.tasks) expect(projectIds).toContain(task.projectId);
    for (const project of data.projects) expect(areaIds).toContain(project.areaId);
    // Without `archived` the store's default applies, as for any project created without one.
    expect(data.projects.every((p) => !('archived' in p))).toBe(true);
  });

  it('gives notes and a checklist to the welcome task alone', () => {
    const [welcome, ...others] = data.tasks;
    expect(welcome?.notes?.split('\n')).toEqual([
      'Click a task to open its details, where you can add notes, checklists, tags, and dates.',
      '',
      'Switch views with Tab, or Ctrl+1 (Task), Ctrl+2 (Timeline), Ctrl+3 (Timebox).',
    ]);
    expect(welcome?.checklist).toEqual([{ id: 'wel-1', text: 'Try checking this off', done: false }]);
    expect(others.every((t) => t.notes === undefined && t.checklist.length === 0)).toBe(true);
    expect(data.tasks.every((t) => t.status === 'open' && t.tags.length === 0)).toBe(true);
  });

  it('dates the task blocks today and leaves the free blocks without task or date', () => {
    const taskIds = new Set(data.tasks.map((t) => t.id));
    expect(data.timeBlocks.map((b) => [b.id, b.taskId, b.date])).toEqual([
      ['tb-emails', undefined, undefined],
      ['tb-welcome', 'task-welcome', today],
      ['tb-plan', 'task-plan', today],
      ['tb-lunch', undefined, undefined],
      ['tb-messages', 'task-messages', today],
    ]);
    for (const block of data.timeBlocks) if (block.taskId) expect(taskIds).toContain(block.taskId);
    expect(data.timeBlocks.every((b) => !('taskId' in b) === !('date' in b))).toBe(true);
  });
});

describe('sampleDataSteps', () => {
  it('creates the areas, then the projects, then the tasks, then the blocks, each record once', () => {
    const steps = sampleDataSteps(today);
    expect(steps.map((s) => s.kind)).toEqual([
      ...Array(2).fill('createArea'),
      ...Array(2).fill('createProject'),
      ...Array(6).fill('createTask'),
      ...Array(5).fill('createTimeBlock'),
    ]);
    expect(steps.slice(0, 4).map(describeStep)).toEqual(['area "Work"', 'area "Personal"', 'project "Tasks"', 'project "Goals"']);
    const data = sampleData(today);
    expect(steps.map((s) => Object.values(s)[1])).toEqual([...data.areas, ...data.projects, ...data.tasks, ...data.timeBlocks]);
  });
});

describe('sampleNeedsConfirmation', () => {
  const inbox = { id: 'area-inbox' };
  it.each([
    ['only the Inbox and no task', [inbox], [], false],
    ['nothing at all', [], [], false],
    ['one task', [inbox], [{}], true],
    ['an area besides the Inbox', [inbox, { id: 'a-1' }], [], true],
  ])('with %s', (_name, areas, tasks, asks) => {
    expect(sampleNeedsConfirmation({ areas, tasks })).toBe(asks);
  });
});
