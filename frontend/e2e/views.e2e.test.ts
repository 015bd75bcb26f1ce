// The views driven as a user would, against the HTTP twin and its database.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

// The harness page is the real frame with the root's operations and actions exposed: undo and
// redo have no control of the views' own yet, so the test runs them by name as a key would.
const fixture = usePageFixture(buildHarnessPage);

async function storeEventually<T>(check: (data: any) => T | undefined): Promise<T> {
  let last: unknown;
  for (let i = 0; i < 50; i += 1) {
    last = (await fixture.server.api('GET', '/data')).body.data;
    const result = check(last);
    if (result !== undefined) return result;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`the store never reached the expected state: ${JSON.stringify(last)}`);
}

const taskTitled = (title: string) => (data: any) => data.tasks.find((t: any) => t.title === title);
const cardTitled = (page: Page, title: string) => page.locator('.task-card', { has: page.locator('.card-title', { hasText: title }) });

describe('planning with the views', () => {
  it('creates, edits, completes, undoes, survives a reload and deletes through the page', async () => {
    const { page, consoleErrors } = await fixture.open('/');
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    const detail = page.locator('.detail-panel');

    // An area and a project in it.
    await page.getByText('+ Area').click();
    await detail.getByLabel('Area title').fill('Work');
    await detail.getByRole('button', { name: 'cobalt' }).click();
    await detail.getByLabel('Area title').press('Enter');
    const area = await storeEventually((data) => data.areas.find((a: any) => a.title === 'Work'));
    expect(area).toMatchObject({ color: 'cobalt', collapsed: false });

    await page.getByText('+ Project').click();
    await detail.getByLabel('Project title').fill('Launch');
    await detail.getByLabel('Description').fill('Go live in May');
    await detail.getByText('Save').click();
    const project = await storeEventually((data) => data.projects.find((p: any) => p.title === 'Launch'));
    expect(project).toMatchObject({ areaId: area.id, color: 'slate', description: 'Go live in May', archived: false });

    // Three tasks: one by Quick Add, two with the editor from the project's own column.
    await page.getByPlaceholder('Quick Add').fill('Call the printer');
    await page.getByPlaceholder('Quick Add').press('Enter');
    await page.locator('.sidebar-project', { hasText: 'Launch' }).click();
    await detail.getByText('0 open, 0 done').waitFor();
    for (const title of ['Write copy', 'Book venue']) {
      await page.locator(`.task-column[data-project-id="${project.id}"] .add-task-btn`).click();
      await detail.getByPlaceholder('Task title...').fill(title);
      await detail.getByText('Create').click();
      await cardTitled(page, title).waitFor();
    }
    const stored = await storeEventually((data) => (data.tasks.length === 3 ? data.tasks : undefined));
    expect(stored.map((t: any) => [t.title, t.projectId])).toEqual([
      ['Call the printer', 'project-inbox'],
      ['Write copy', project.id],
      ['Book venue', project.id],
    ]);

    // Edit one: title, when, deadline, a tag and two checklist items; then tick one on the card.
    await cardTitled(page, 'Write copy').click();
    await detail.getByText('Edit').click();
    await detail.getByPlaceholder('Task title...').fill('Write launch copy');
    await detail.getByLabel('When', { exact: true }).selectOption('date');
    await detail.getByLabel('When day').fill('2030-04-05');
    await detail.getByLabel('Deadline').fill('2030-04-20');
    await detail.getByPlaceholder('add...').fill('Urgent');
    await detail.getByPlaceholder('add...').press('Enter');
    for (const item of ['outline', 'draft']) {
      await detail.getByPlaceholder('Add item...').fill(item);
      await detail.getByPlaceholder('Add item...').press('Enter');
    }
    await detail.getByText('Save').click();
    const edited = await storeEventually((data) => {
      const t = taskTitled('Write launch copy')(data);
      return t?.checklist.length === 2 ? t : undefined;
    });
    expect(edited).toMatchObject({ when: '2030-04-05', deadline: '2030-04-20', tags: ['urgent'] });
    const editedCard = cardTitled(page, 'Write launch copy');
    await editedCard.locator('.card-checklist-toggle').click();
    await editedCard.getByRole('checkbox').first().check();
    await storeEventually((data) => (taskTitled('Write launch copy')(data)?.checklist[0].done ? true : undefined));

    // Complete one from its panel: the card leaves the Anytime list.
    await cardTitled(page, 'Book venue').click();
    await detail.getByLabel('Task status').selectOption('completed');
    await cardTitled(page, 'Book venue').waitFor({ state: 'detached' });
    await storeEventually((data) => (taskTitled('Book venue')(data)?.status === 'completed' ? true : undefined));

    // Undo brings it back open, redo completes it again.
    await page.evaluate(() => window.quillmore!.perform('undo'));
    await cardTitled(page, 'Book venue').waitFor();
    await storeEventually((data) => (taskTitled('Book venue')(data)?.status === 'open' ? true : undefined));
    await page.evaluate(() => window.quillmore!.perform('redo'));
    await cardTitled(page, 'Book venue').waitFor({ state: 'detached' });
    await storeEventually((data) => (taskTitled('Book venue')(data)?.status === 'completed' ? true : undefined));

    // After a reload the page shows what the store holds.
    await page.reload();
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    const reloaded = await page.evaluate(() =>
      window.quillmore!.state().entities.tasks.map((t) => ({ title: t.title, status: t.status, tags: t.tags, done: t.checklist.map((i) => i.done) })),
    );
    expect(reloaded).toEqual([
      { title: 'Call the printer', status: 'open', tags: [], done: [] },
      { title: 'Write launch copy', status: 'open', tags: ['urgent'], done: [true, false] },
      { title: 'Book venue', status: 'completed', tags: [], done: [] },
    ]);
    await cardTitled(page, 'Write launch copy').waitFor();
    expect(await cardTitled(page, 'Write launch copy').locator('.tag-badge').textContent()).toBe('urgent');
    expect(await page.locator('.sidebar-project', { hasText: 'Launch' }).locator('.project-count').textContent()).toBe('1');

    // Deleting the project takes its tasks with it; the Inbox task stays.
    await page.locator('.sidebar-project', { hasText: 'Launch' }).click();
    await detail.getByText('Edit').click();
    await detail.getByText('Delete').click();
    const question = page.getByRole('dialog', { name: 'Confirmation' });
    expect(await question.locator('.confirm-message').textContent()).toBe('Delete "Launch"? This will also delete 2 tasks.');
    await question.getByRole('button', { name: 'Delete' }).click();
    await question.waitFor({ state: 'detached' });
    await page.locator('.sidebar-project').waitFor({ state: 'detached' });
    const after = await storeEventually((data) => (data.projects.length === 1 ? data : undefined));
    expect(after.tasks.map((t: any) => t.title)).toEqual(['Call the printer']);
    expect(await page.evaluate(() => window.quillmore!.state().entities.tasks.map((t) => t.title))).toEqual(['Call the printer']);
    // The harness page has no icon, and the browser asks for one.
    expect(consoleErrors.filter((e) => !e.startsWith('Failed to load resource'))).toEqual([]);
  });

  it('shows the other columns again once the selected project is deleted', async () => {
    const areaId = '7d1e0c2a-0000-4000-8000-00000000a001';
    const garden = '7d1e0c2a-0000-4000-8000-00000000b001';
    const kitchen = '7d1e0c2a-0000-4000-8000-00000000b002';
    await fixture.server.api('POST', '/areas', { id: areaId, title: 'Home', color: 'teal', collapsed: false, sortOrder: 9 });
    for (const [id, title] of [
      [garden, 'Garden'],
      [kitchen, 'Kitchen'],
    ] as const) {
      await fixture.server.api('POST', '/projects', { id, areaId, title, color: 'teal', sortOrder: 0, archived: false });
      const task = { id: id.replace(/b00/, 'c00'), projectId: id, title: `Plan the ${title}`, status: 'open', tags: [], checklist: [], sortOrder: 0 };
      expect((await fixture.server.api('POST', '/tasks', task)).status).toBe(200);
    }
    const { page } = await fixture.open('/');
    const column = (id: string) => page.locator(`.task-column[data-project-id="${id}"]`);
    await column(kitchen).waitFor();

    await page.locator('.sidebar-project', { hasText: 'Garden' }).click();
    await column(kitchen).waitFor({ state: 'detached' });
    const detail = page.locator('.detail-panel');
    await detail.getByText('Edit').click();
    await detail.getByText('Delete').click();
    const question = page.getByRole('dialog', { name: 'Confirmation' });
    await question.getByRole('button', { name: 'Delete' }).click();

    await column(kitchen).waitFor();
    expect(await column(garden).count()).toBe(0);
    expect(await page.locator('.sidebar-project.nav-active').count()).toBe(0);
    await storeEventually((data) => (data.projects.some((p: any) => p.id === garden) ? undefined : true));
  });
});
