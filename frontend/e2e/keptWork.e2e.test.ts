// What a user made is kept: the tag manager's renames and removals leave every task its labels,
// and a task editor's unsaved title is asked about before another card replaces it.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually, usePageFixture } from './harness';

const fixture = usePageFixture();

const task = (id: string, title: string, tags: string[], sortOrder: number) => ({
  id,
  projectId: 'project-inbox',
  title,
  status: 'open',
  tags,
  checklist: [],
  sortOrder,
});

/** A fresh store holding `tasks` in the Inbox and the tags urgent and focus, shown in a new page. */
async function openWith(tasks: ReturnType<typeof task>[]): Promise<Page> {
  const { api } = fixture.server;
  const held = (await api('GET', '/data')).body.data;
  for (const t of held.tasks) await api('DELETE', `/tasks/${t.id}`);
  await api('PUT', '/tags', [
    { label: 'urgent', color: '#ff6b5c' },
    { label: 'focus', color: '#f5b34c' },
  ]);
  for (const t of tasks) await api('POST', '/tasks', t);
  const { page } = await fixture.open('/');
  await page.locator(`.task-card[data-task-id="${tasks[0]!.id}"]`).waitFor();
  return page;
}

const storedTags = (ids: string[]) => (data: any) => ids.map((id) => data.tasks.find((t: any) => t.id === id)?.tags);

/** Waits until the store's tasks `ids` carry `tags`, in order. */
const tagsStored = (ids: string[], tags: string[][]) =>
  storeEventually(fixture.server, (data) => (JSON.stringify(storedTags(ids)(data)) === JSON.stringify(tags) ? true : undefined));

async function openTagManager(page: Page) {
  await page.locator('.nav-gear').click();
  const manager = page.locator('.tags-form-horizontal');
  await manager.waitFor();
  return manager;
}

/** Selects the chip labelled `from` and types `to` as its label. */
async function relabel(manager: ReturnType<Page['locator']>, from: string, to: string) {
  await manager.locator('.tags-chip-label', { hasText: new RegExp(`^${from}$`) }).click();
  await manager.getByLabel('Tag label').fill(to);
}

describe('the tag manager', () => {
  it('swaps two labels through a spare one, and one undo gives every task its labels back', async () => {
    const page = await openWith([task('t-a', 'Ship it', ['urgent'], 0), task('t-b', 'Read', ['focus'], 1)]);
    const manager = await openTagManager(page);
    await relabel(manager, 'urgent', 'tmp');
    await relabel(manager, 'focus', 'urgent');
    await relabel(manager, 'tmp', 'focus');
    await manager.getByRole('button', { name: 'Save' }).click();
    await tagsStored(['t-a', 't-b'], [['focus'], ['urgent']]);

    await page.locator('.main-view').click({ position: { x: 5, y: 5 } });
    await page.keyboard.press('Control+z');
    await tagsStored(['t-a', 't-b'], [['urgent'], ['focus']]);
  });

  it('deletes a label and gives its name to another: the renamed tag’s tasks take it, the deleted tag’s tasks lose it', async () => {
    const page = await openWith([task('t-a', 'Ship it', ['urgent'], 0), task('t-b', 'Read', ['focus'], 1)]);
    const manager = await openTagManager(page);
    await manager.getByLabel('Delete focus').click();
    await relabel(manager, 'urgent', 'focus');
    await manager.getByRole('button', { name: 'Save' }).click();
    await tagsStored(['t-a', 't-b'], [['focus'], []]);
    // The tag list is saved by its own command, which may land after the tasks' updates.
    const labelsOf = (data: any) => data.tagDefinitions.map((t: any) => t.label);
    const labels = await storeEventually(fixture.server, (data) => (labelsOf(data).length === 1 ? labelsOf(data) : undefined));
    expect(labels).toEqual(['focus']);
  });
});

describe('the task editor', () => {
  it('asks before another card replaces an edited title, and Save stores the title', async () => {
    const page = await openWith([task('t-a', 'Draft', [], 0), task('t-b', 'Other', [], 1)]);
    await page.locator('.task-card[data-task-id="t-a"]').click();
    const detail = page.locator('.task-detail');
    await detail.getByText('Edit').click();
    await detail.locator('.td-title-input').fill('Final copy');
    await page.locator('.task-card[data-task-id="t-b"]').click();

    const question = page.locator('.confirm-dialog');
    await question.waitFor();
    expect(await question.locator('.confirm-message').textContent()).toBe('Save unsaved changes?');
    await question.getByRole('button', { name: 'Save' }).click();
    await storeEventually(fixture.server, (data) => (data.tasks.find((t: any) => t.id === 't-a')?.title === 'Final copy' ? true : undefined));
    // The card asked for is shown once the question is answered.
    await page.locator('.task-detail', { hasText: 'Other' }).waitFor();
  });
});
