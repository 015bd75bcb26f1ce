// The sample areas, projects, tasks and time blocks offered at the first start and from the menu.
// Fixed ids make a second installation harmless: the store answers a known id with its record.
import type { Area, Task, TimeBlock } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import { addDays } from '../rules/days';
import type { NewProject, StoreStep } from '../csv/storeSteps';

export interface SampleData {
  areas: Area[];
  projects: NewProject[];
  tasks: Task[];
  timeBlocks: TimeBlock[];
}

const WELCOME_NOTES = [
  'Click a task to open its details, where you can add notes, checklists, tags, and dates.',
  'Switch views with Tab, or Ctrl+1 (Task), Ctrl+2 (Timeline), Ctrl+3 (Timebox).',
].join('\n\n');

/** The sample records, their days counted from `today` (a day text). */
export function sampleData(today: string): SampleData {
  const day = (n: number) => addDays(today, n);
  const task = (id: string, projectId: string, title: string, when: number, deadline: number, sortOrder: number): Task => ({
    id,
    projectId,
    title,
    status: 'open',
    when: day(when),
    deadline: day(deadline),
    tags: [],
    checklist: [],
    sortOrder,
  });
  return {
    areas: [
      { id: 'area-work', title: 'Work', color: 'cobalt', collapsed: false, sortOrder: 1 },
      { id: 'area-personal', title: 'Personal', color: 'emerald', collapsed: false, sortOrder: 2 },
    ],
    projects: [
      { id: 'project-tasks', areaId: 'area-work', title: 'Tasks', color: 'cobalt', sortOrder: 0 },
      { id: 'project-goals', areaId: 'area-personal', title: 'Goals', color: 'emerald', sortOrder: 0 },
    ],
    tasks: [
      {
        ...task('task-welcome', INBOX_PROJECT_ID, 'Welcome to Quillmore! Click a task to view its details', 0, 3, 0),
        notes: WELCOME_NOTES,
        checklist: [{ id: 'wel-1', text: 'Try checking this off', done: false }],
      },
      task('task-drag', INBOX_PROJECT_ID, 'Drag tasks between projects to organize them', 1, 4, 1),
      task('task-plan', 'project-tasks', 'Plan the week ahead', 0, 5, 0),
      task('task-messages', 'project-tasks', 'Review and respond to messages', 2, 4, 1),
      task('task-goal', 'project-goals', 'Set a goal for this month', 0, 7, 0),
      task('task-hobby', 'project-goals', 'Schedule time for a hobby', 3, 6, 1),
    ],
    // Blocks without a task and a date are free blocks, shown on every day.
    timeBlocks: [
      { id: 'tb-emails', title: 'Check emails', startSlot: 18, endSlot: 19, color: '#5888c4' },
      { id: 'tb-welcome', title: 'Welcome to Quillmore!', startSlot: 19, endSlot: 21, color: '#92a4b5', taskId: 'task-welcome', date: today },
      { id: 'tb-plan', title: 'Plan the week ahead', startSlot: 21, endSlot: 23, color: '#d4a843', taskId: 'task-plan', date: today },
      { id: 'tb-lunch', title: 'Lunch', startSlot: 24, endSlot: 26, color: '#e87040' },
      {
        id: 'tb-messages',
        title: 'Review and respond to messages',
        startSlot: 26,
        endSlot: 28,
        color: '#d4a843',
        taskId: 'task-messages',
        date: today,
      },
    ],
  };
}

/** The creates `installSampleData` sends, each after the previous one: areas, projects, tasks, blocks. */
export function sampleDataSteps(today: string): StoreStep[] {
  const data = sampleData(today);
  return [
    ...data.areas.map((area): StoreStep => ({ kind: 'createArea', area })),
    ...data.projects.map((project): StoreStep => ({ kind: 'createProject', project })),
    ...data.tasks.map((task): StoreStep => ({ kind: 'createTask', task })),
    ...data.timeBlocks.map((block): StoreStep => ({ kind: 'createTimeBlock', block })),
  ];
}

/** The console line's prefix when a create of the sample data is rejected. */
export const SAMPLE_FAILED_LOG = 'Failed to create sample data:';

/** True when the user already has data of their own: any task, or an area besides the Inbox. */
export function sampleNeedsConfirmation(held: { areas: readonly Pick<Area, 'id'>[]; tasks: readonly unknown[] }): boolean {
  return held.tasks.length > 0 || held.areas.some((a) => a.id !== INBOX_AREA_ID);
}

/**
 * True when every record of the sample is held already: installing it again would send the same
 * ids, which the store answers with the records it has, so nothing would be added.
 */
export function sampleAlreadyHeld(held: {
  areas: readonly Pick<Area, 'id'>[];
  projects: readonly { id: string }[];
  tasks: readonly { id: string }[];
  timeBlocks: readonly { id: string }[];
}): boolean {
  const data = sampleData('');
  const holds = (list: readonly { id: string }[], wanted: readonly { id: string }[]) => wanted.every((w) => list.some((r) => r.id === w.id));
  return (
    holds(held.areas, data.areas) && holds(held.projects, data.projects) && holds(held.tasks, data.tasks) && holds(held.timeBlocks, data.timeBlocks)
  );
}

/** What the menu's installation says when the whole sample is held already. */
export const SAMPLE_ALREADY_HELD_NOTICE = 'The sample data is already installed: nothing was added.';

/** What it says when the store refused one of the sample's records. */
export const SAMPLE_FAILED_NOTICE = 'Sample data could not be installed.';

/** What the menu's installation asks when `sampleNeedsConfirmation` (delete variant). */
export const sampleConfirmation = {
  message: 'This will add sample projects and tasks to your existing data. Continue?',
  confirmLabel: 'Install',
} as const;
