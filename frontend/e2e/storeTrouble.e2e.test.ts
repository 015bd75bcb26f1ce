// What the page shows when the store cannot answer: a failed first load is its reason on a screen
// of its own with nothing sent, and a change the store refused stays marked until the user
// brings back what is stored.
import type { Page, Route } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually, taskRecord, usePageFixture } from './harness';

const fixture = usePageFixture();

const refuse = (error: string) => (route: Route) => route.fulfill({ status: 500, contentType: 'application/json', body: JSON.stringify({ error }) });

/** Every request the page makes under /api, as "METHOD /path". */
function apiRequests(page: Page): string[] {
  const seen: string[] = [];
  page.on('request', (request) => {
    const { pathname } = new URL(request.url());
    if (pathname.startsWith('/api/')) seen.push(`${request.method()} ${pathname}`);
  });
  return seen;
}

describe('a failed first load', () => {
  it('shows the store’s reason, sends nothing, and shows the store once Try Again loads it', async () => {
    const { page } = await fixture.open(null);
    const sent = apiRequests(page);
    await page.route('**/api/data', refuse('database disk image is malformed'));
    await page.goto(fixture.server.url + '/');

    const screen = page.locator('.load-failed-screen');
    await screen.waitFor();
    expect(await screen.locator('.load-failed-title').textContent()).toBe('Could not load your data');
    expect(await screen.locator('.load-failed-reason').textContent()).toBe('database disk image is malformed');
    expect(await page.locator('.task-column').count()).toBe(0);
    // What a user might try meanwhile: keys for a view switch, undo and a new task.
    for (const key of ['Tab', 'Control+z', 'Control+n', 'Delete']) await page.keyboard.press(key);

    await screen.getByRole('button', { name: 'Try Again' }).click();
    await page.getByText('Loading...').waitFor({ state: 'detached' });
    await screen.waitFor();
    expect(sent).toEqual(['GET /api/data', 'GET /api/data']);

    await page.unroute('**/api/data');
    await screen.getByRole('button', { name: 'Try Again' }).click();
    await page.locator('.task-column[data-project-id="project-inbox"]').waitFor();
    expect(await page.locator('.load-failed-screen').count()).toBe(0);
  });
});

describe('a refused change', () => {
  it('keeps its mark after 10 s, asks before the tab is left, and Reload shows what is stored', async () => {
    const { api } = fixture.server;
    for (const t of (await api('GET', '/data')).body.data.tasks) await api('DELETE', `/tasks/${t.id}`);
    await api('POST', '/tasks', taskRecord('t-kept', 'project-inbox', 'Stored title', 0));
    const { page } = await fixture.open('/');
    const card = page.locator('.task-card[data-task-id="t-kept"]');
    await card.waitFor();
    await page.route('**/api/tasks/**', (route) =>
      route.request().method() === 'PATCH' ? refuse('database or disk is full')(route) : route.continue(),
    );

    await card.click();
    const detail = page.locator('.task-detail');
    await detail.getByText('Edit').click();
    await detail.locator('.td-title-input').fill('Typed title');
    await detail.getByRole('button', { name: 'Save' }).click();
    const notice = page.locator('.toast', { hasText: 'Not saved: database or disk is full' });
    await notice.waitFor();
    expect(await card.locator('.card-title').textContent()).toBe('Typed title');

    await page.waitForTimeout(10_000);
    expect(await page.locator('.toast').count()).toBe(0);
    expect(await page.locator('.status-unsaved').textContent()).toBe('Not saved: database or disk is full');
    expect(await card.locator('.card-title').textContent()).toBe('Typed title');
    const held = await api('GET', '/data');
    expect(held.body.data.tasks.map((t: { title: string }) => t.title)).toEqual(['Stored title']);

    const asked = new Promise<string>((resolve) =>
      page.once('dialog', (dialog) => {
        resolve(dialog.type());
        void dialog.dismiss();
      }),
    );
    await page.close({ runBeforeUnload: true });
    expect(await asked).toBe('beforeunload');
    expect(page.isClosed()).toBe(false);

    await page.locator('.status-bar').getByRole('button', { name: 'Reload' }).click();
    await card.locator('.card-title', { hasText: 'Stored title' }).waitFor();
    expect(await page.locator('.status-unsaved').count()).toBe(0);
    // The store is asked once more, and holds what the page now shows.
    await storeEventually(fixture.server, (data) => (data.tasks[0]?.title === 'Stored title' ? true : undefined));
  }, 30_000);
});
