// A stretch of work driven by the keys alone, then the drags of the Task View and the sidebar,
// against the HTTP twin and its database.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { taskRecord, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

// The harness page is the real frame with the page state exposed, so each step can check where
// the keys took the page as well as what reached the store.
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

const statusOf = (id: string) => (data: any) => data.tasks.find((t: any) => t.id === id)?.status;
const storedStatus = (id: string, status: string) => storeEventually((data) => (statusOf(id)(data) === status ? status : undefined));
const stored = (id: string, present: boolean) => storeEventually((data) => (data.tasks.some((t: any) => t.id === id) === present ? true : undefined));

const pageState = (page: Page) =>
  page.evaluate(() => {
    const s = window.quillmore!.state();
    const panel = s.shown.panel;
    return { view: s.navigation.view, task: panel.type === 'task' ? panel.id : undefined, panel: panel.type, search: s.navigation.search };
  });

const task = (id: string, projectId: string, title: string, sortOrder: number) => taskRecord(id, projectId, title, sortOrder);

async function seed() {
  const { api } = fixture.server;
  await api('POST', '/areas', { id: 'a-work', title: 'Work', color: 'cobalt', collapsed: false, sortOrder: 0 });
  await api('POST', '/areas', { id: 'a-home', title: 'Home', color: 'teal', collapsed: false, sortOrder: 1 });
  await api('POST', '/projects', { id: 'p-launch', areaId: 'a-work', title: 'Launch', color: 'cobalt', sortOrder: 0, archived: false });
  await api('POST', '/projects', { id: 'p-garden', areaId: 'a-home', title: 'Garden', color: 'teal', sortOrder: 0, archived: false });
  for (const t of [
    task('i1', 'project-inbox', 'Reply to Ann', 0),
    task('i2', 'project-inbox', 'Call the printer', 1),
    task('l1', 'p-launch', 'Write copy', 0),
    task('g1', 'p-garden', 'Plant tulips', 0),
  ])
    await api('POST', '/tasks', t);
}

async function openedPage() {
  const opened = await fixture.open(null);
  const { page } = opened;
  // The harness page names no icon, so the browser's own ask for one fails; every other failure counts.
  const failures: string[] = [];
  page.on('response', (r) => {
    if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) failures.push(`${r.status()} ${r.request().method()} ${r.url()}`);
  });
  page.on('console', (m) => {
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) failures.push(m.text());
  });
  page.on('pageerror', (error) => failures.push(String(error)));
  await page.goto(fixture.server.url + '/');
  // Every task shows with the Anytime filter; the tags are listed in the sidebar.
  await page.evaluate(() => localStorage.setItem('quillmore-ui-prefs', JSON.stringify({ navFilter: 'anytime', tagFilterCollapsed: false })));
  await page.reload();
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return { page, failures };
}

const card = (page: Page, id: string) => page.locator(`.task-card[data-task-id="${id}"]`);

describe('the keyboard and drag and drop', () => {
  it('drives a stretch of work from the keys alone', async () => {
    await seed();
    const { page, failures } = await openedPage();

    await page.keyboard.press('2');
    expect((await pageState(page)).view).toBe('timeline');
    await page.keyboard.press('3');
    expect((await pageState(page)).view).toBe('timebox');
    await page.keyboard.press('Tab');
    expect((await pageState(page)).view).toBe('task');

    await page.keyboard.press('Control+f');
    await page.keyboard.type('print');
    expect(await page.evaluate(() => document.activeElement?.className)).toBe('search-input');
    expect((await pageState(page)).search).toBe('print');
    await page.keyboard.press('Escape');
    expect(await pageState(page)).toMatchObject({ search: '' });
    expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);

    // A card has the keyboard focus; Enter opens it, the arrows walk the board.
    await card(page, 'i1').focus();
    await page.keyboard.press('Enter');
    expect((await pageState(page)).task).toBe('i1');
    await page.keyboard.press('ArrowDown');
    expect((await pageState(page)).task).toBe('i2');
    await page.keyboard.press('ArrowDown');
    expect((await pageState(page)).task).toBe('i2');
    await page.keyboard.press('ArrowRight');
    expect((await pageState(page)).task).toBe('l1');
    await page.keyboard.press('ArrowRight');
    expect((await pageState(page)).task).toBe('g1');

    for (const [key, status] of [
      ['s', 'in_progress'],
      ['p', 'paused'],
      ['o', 'open'],
    ] as const) {
      await page.keyboard.press(key);
      await storedStatus('g1', status);
    }
    await page.keyboard.press('c');
    await storedStatus('g1', 'completed');
    expect((await pageState(page)).panel).toBe('none');

    await page.keyboard.press('Control+z');
    await storedStatus('g1', 'open');
    await page.keyboard.press('Control+Shift+z');
    await storedStatus('g1', 'completed');
    await page.keyboard.press('Control+z');
    await storedStatus('g1', 'open');

    await card(page, 'l1').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('x');
    await storedStatus('l1', 'cancelled');
    await page.keyboard.press('Control+z');
    await storedStatus('l1', 'open');

    await card(page, 'i2').focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Delete');
    await stored('i2', false);
    expect((await pageState(page)).panel).toBe('none');
    await page.keyboard.press('Control+z');
    await stored('i2', true);
    await card(page, 'i2').waitFor();
    expect(failures).toEqual([]);
  });

  it('moves a task, tags a task, reorders a column and moves a project by dragging', async () => {
    const { page, failures } = await openedPage();
    const column = (id: string) => page.locator(`.task-column[data-project-id="${id}"]`);

    await card(page, 'i1').dragTo(column('p-garden'));
    await storeEventually((data) => (data.tasks.find((t: any) => t.id === 'i1').projectId === 'p-garden' ? true : undefined));

    const tag = (await fixture.server.api('GET', '/data')).body.data.tagDefinitions[0].label;
    await page.locator(`.nav-item[data-tag="${tag}"]`).dragTo(card(page, 'l1'));
    await storeEventually((data) => (data.tasks.find((t: any) => t.id === 'l1').tags.includes(tag) ? true : undefined));

    // The Launch column dropped on the right half of the Garden column.
    const garden = await column('p-garden').boundingBox();
    await column('p-launch')
      .locator('.column-header')
      .dragTo(column('p-garden'), {
        targetPosition: { x: garden!.width - 10, y: 40 },
      });
    const savedOrder = () => page.evaluate(() => JSON.parse(localStorage.getItem('quillmore-ui-prefs')!).columnOrder);
    await expect.poll(savedOrder).toEqual(['p-garden', 'p-launch']);
    expect(await page.locator('.task-column').evaluateAll((cols) => cols.map((c) => (c as HTMLElement).dataset.projectId))).toEqual([
      'project-inbox',
      'p-garden',
      'p-launch',
    ]);

    await page.locator('.sidebar-project[data-project-id="p-garden"]').dragTo(page.locator('[data-area-id="a-work"] .sidebar-area-title'));
    await storeEventually((data) => {
      const garden = data.projects.find((p: any) => p.id === 'p-garden');
      return garden.areaId === 'a-work' && garden.sortOrder === 1 ? true : undefined;
    });
    expect(failures).toEqual([]);
  });
});
