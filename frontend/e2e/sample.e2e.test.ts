// The first start and the sample data, against the HTTP twin and a store of its own.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

const fixture = usePageFixture(buildHarnessPage);

/** The local day `n` days from today, as the page writes days. */
function day(n: number): string {
  const date = new Date();
  date.setDate(date.getDate() + n);
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}-${String(date.getDate()).padStart(2, '0')}`;
}

const inbox = { areas: [{ id: 'area-inbox', title: 'Inbox' }], projects: [{ id: 'project-inbox', areaId: 'area-inbox', title: 'Inbox' }] };

const sampleAreas = [
  ...inbox.areas,
  { id: 'area-work', title: 'Work', color: 'cobalt', collapsed: false, sortOrder: 1 },
  { id: 'area-personal', title: 'Personal', color: 'emerald', collapsed: false, sortOrder: 2 },
];
const sampleProjects = [
  ...inbox.projects,
  { id: 'project-tasks', areaId: 'area-work', title: 'Tasks', color: 'cobalt', sortOrder: 0, archived: false },
  { id: 'project-goals', areaId: 'area-personal', title: 'Goals', color: 'emerald', sortOrder: 0, archived: false },
];
// id, project, title, when, deadline, sortOrder
const sampleTasks: [string, string, string, number, number, number][] = [
  ['task-welcome', 'project-inbox', 'Welcome to Quillmore! Click a task to view its details', 0, 3, 0],
  ['task-drag', 'project-inbox', 'Drag tasks between projects to organize them', 1, 4, 1],
  ['task-plan', 'project-tasks', 'Plan the week ahead', 0, 5, 0],
  ['task-messages', 'project-tasks', 'Review and respond to messages', 2, 4, 1],
  ['task-goal', 'project-goals', 'Set a goal for this month', 0, 7, 0],
  ['task-hobby', 'project-goals', 'Schedule time for a hobby', 3, 6, 1],
];
const welcomeNotes =
  'Click a task to open its details, where you can add notes, checklists, tags, and dates.\n\n' +
  'Switch views with Tab, or Ctrl+1 (Task), Ctrl+2 (Timeline), Ctrl+3 (Timebox).';
const sampleBlocks = () => [
  { id: 'tb-emails', title: 'Check emails', startSlot: 18, endSlot: 19, color: '#5888c4' },
  { id: 'tb-welcome', title: 'Welcome to Quillmore!', startSlot: 19, endSlot: 21, color: '#92a4b5', taskId: 'task-welcome', date: day(0) },
  { id: 'tb-plan', title: 'Plan the week ahead', startSlot: 21, endSlot: 23, color: '#d4a843', taskId: 'task-plan', date: day(0) },
  { id: 'tb-lunch', title: 'Lunch', startSlot: 24, endSlot: 26, color: '#e87040' },
  { id: 'tb-messages', title: 'Review and respond to messages', startSlot: 26, endSlot: 28, color: '#d4a843', taskId: 'task-messages', date: day(0) },
];

/** Checks every record of the store against the sample data and the Inbox, and nothing more. */
function expectExactlyTheSample(data: any) {
  const byId = <T extends { id: string }>(list: T[]) => [...list].sort((a, b) => a.id.localeCompare(b.id));
  expect(byId(data.areas)).toEqual(byId(sampleAreas).map((a) => expect.objectContaining(a)));
  expect(byId(data.projects)).toEqual(byId(sampleProjects).map((p) => expect.objectContaining(p)));
  expect(data.tasks).toHaveLength(sampleTasks.length);
  for (const [id, projectId, title, when, deadline, sortOrder] of sampleTasks) {
    const task = data.tasks.find((t: any) => t.id === id);
    const welcome = id === 'task-welcome';
    expect(task).toMatchObject({ projectId, title, status: 'open', when: day(when), deadline: day(deadline), sortOrder, tags: [] });
    expect(task.notes).toBe(welcome ? welcomeNotes : undefined);
    expect(task.checklist).toEqual(welcome ? [{ id: 'wel-1', text: 'Try checking this off', done: false }] : []);
  }
  expect(byId(data.timeBlocks)).toEqual(byId(sampleBlocks()));
}

async function openLoaded(): Promise<Page> {
  const { page } = await fixture.open('/', 'keep');
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return page;
}

describe('the first start', () => {
  it('asks on a fresh store; "No" installs nothing and asks again; "Yes" installs exactly the sample; the menu says when nothing is missing, else asks and duplicates nothing', async () => {
    const page = await openLoaded();
    const question = page.locator('.first-run-dialog');
    await question.waitFor();
    expect(await question.textContent()).toContain('Would you like to start with sample projects and tasks to explore the app?');
    await page.getByRole('button', { name: 'No, start fresh' }).click();
    await question.waitFor({ state: 'detached' });
    // Give a wrongly started installation time to reach the store.
    await page.waitForTimeout(500);
    const fresh = (await fixture.server.api('GET', '/data')).body.data;
    expect({ areas: fresh.areas, projects: fresh.projects }).toMatchObject(inbox);
    expect([fresh.areas.length, fresh.projects.length, fresh.tasks.length, fresh.timeBlocks.length]).toEqual([1, 1, 0, 0]);

    await page.reload();
    await question.waitFor();
    await page.getByRole('button', { name: 'Yes, show me around' }).click();
    await question.waitFor({ state: 'detached' });
    expectExactlyTheSample(await storeEventually(fixture.server, (data) => (data.timeBlocks.length === 5 ? data : undefined)));
    // The page shows the installed records once the store has answered them.
    await page.locator('.task-card', { hasText: 'Set a goal for this month' }).waitFor();

    await page.reload();
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    expect(await question.count()).toBe(0);
    // With the whole sample held, installing would add nothing: the page says so and asks nothing.
    await page.evaluate(() => window.quillmore!.perform('requestSampleData'));
    await page.locator('.toast', { hasText: 'The sample data is already installed: nothing was added.' }).waitFor();
    expect(await page.locator('.confirm-dialog').count()).toBe(0);

    // With part of it gone, the menu asks and brings back only what is missing.
    await fixture.server.api('DELETE', '/tasks/task-hobby');
    await page.reload();
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    await page.evaluate(() => window.quillmore!.perform('requestSampleData'));
    const confirm = page.locator('.confirm-dialog');
    await confirm.waitFor();
    expect(await confirm.textContent()).toContain('This will add sample projects and tasks to your existing data. Continue?');
    // The installation reloads the lists once its last create has been answered.
    const reloaded = page.waitForResponse((r) => r.url().endsWith('/api/data'));
    await confirm.getByRole('button', { name: 'Install' }).click();
    await reloaded;
    expectExactlyTheSample((await fixture.server.api('GET', '/data')).body.data);
  }, 120_000);
});
