// Records whose ids hold what a path must carry whole ("/", "%", spaces, letters beyond ASCII),
// made through the API, then changed from the built page: each change reaches the store.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually, taskRecord, usePageFixture } from './harness';

const fixture = usePageFixture();

const cardTitled = (page: Page, title: string) => page.locator('.task-card', { has: page.locator('.card-title', { hasText: title }) });

describe('ids that a path must carry whole', () => {
  it('stores what the page changes on a task whose id holds "/", "%" and a space', async () => {
    const id = 'imported/2026 50%2F ü';
    const itemId = 'step/1%';
    const created = await fixture.server.api(
      'POST',
      '/tasks',
      taskRecord(id, 'project-inbox', 'Slashed task', 0, { checklist: [{ id: itemId, text: 'first step', done: false }] }),
    );
    expect(created.status).toBe(200);

    const { page, consoleErrors } = await fixture.open('/');
    const detail = page.locator('.detail-panel');
    await cardTitled(page, 'Slashed task').click();
    await detail.getByText('Edit').click();
    await detail.getByPlaceholder('Task title...').fill('Renamed slashed task');
    await detail.getByText('Save').click();
    const card = cardTitled(page, 'Renamed slashed task');
    await card.locator('.card-checklist-toggle').click();
    await card.getByRole('checkbox').first().check();

    const stored = await storeEventually(fixture.server, (data) => {
      const task = data.tasks.find((t: any) => t.id === id);
      return task?.title === 'Renamed slashed task' && task.checklist[0]?.done ? task : undefined;
    });
    expect(stored.checklist).toEqual([{ id: itemId, text: 'first step', done: true }]);
    expect(consoleErrors).toEqual([]);

    // A fresh load shows what the store holds.
    const fresh = await fixture.open('/');
    await cardTitled(fresh.page, 'Renamed slashed task').waitFor();
  });
});
