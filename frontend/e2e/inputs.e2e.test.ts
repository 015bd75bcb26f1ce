// What a key, the context menu and a dialog do in the browser, against the HTTP twin and its
// database: dialogs that hold the keyboard, forms reached from the keys, the context menu driven
// by the keys, and undo after the menu's delete and after a ticked box.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually as storeEventuallyIn, taskRecord, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

const fixture = usePageFixture(buildHarnessPage);
const storeEventually = <T>(check: (data: any) => T | undefined) => storeEventuallyIn(fixture.server, check);
const storedTask = (id: string) => (data: any) => data.tasks.find((t: any) => t.id === id);

const task = taskRecord;

/** A store with work of its own (so no first-run question), then the page loaded over it. */
async function openSeeded(): Promise<Page> {
  const { api } = fixture.server;
  await api('POST', '/areas', { id: 'a-work', title: 'Work', color: 'cobalt', collapsed: false, sortOrder: 0 });
  for (const [id, title] of [
    ['p-launch', 'Launch'],
    ['p-hiring', 'Hiring'],
    ['p-budget', 'Budget'],
    ['p-travel', 'Travel'],
    ['p-office', 'Office'],
  ] as const)
    await api('POST', '/projects', { id, areaId: 'a-work', title, color: 'cobalt', sortOrder: 0, archived: false });
  await api('POST', '/tasks', task('t-reply', 'project-inbox', 'Reply to Ann', 0, { checklist: [{ id: 'c-1', text: 'Read it', done: false }] }));
  await api('POST', '/tasks', task('t-print', 'project-inbox', 'Call the printer', 1));
  const { page } = await fixture.open('/');
  await page.evaluate(() => localStorage.setItem('quillmore-ui-prefs', JSON.stringify({ navFilter: 'anytime' })));
  await page.reload();
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return page;
}

const card = (page: Page, id: string) => page.locator(`.task-card[data-task-id="${id}"]`);
const view = (page: Page) => page.evaluate(() => window.quillmore!.state().navigation.view);
const focusInside = (page: Page, selector: string) =>
  page.evaluate((s) => document.querySelector(s)?.contains(document.activeElement) ?? false, selector);

describe('a dialog over the page', () => {
  it('keeps Tab three times inside the delete question and the view behind it', async () => {
    const page = await openSeeded();
    await card(page, 't-print').click({ button: 'right' });
    await page.locator('.context-menu').getByText('Delete').click();
    const question = page.getByRole('dialog', { name: 'Confirmation' });
    await question.waitFor();
    const focused: string[] = [];
    for (let i = 0; i < 3; i += 1) {
      await page.keyboard.press('Tab');
      expect(await focusInside(page, '.confirm-overlay')).toBe(true);
      focused.push((await page.evaluate(() => document.activeElement?.textContent)) ?? '');
    }
    expect(focused).toEqual(['Cancel', 'Delete', 'Cancel']);
    await page.keyboard.press('Shift+Tab');
    expect(await focusInside(page, '.confirm-overlay')).toBe(true);
    expect(await view(page)).toBe('task');
  });

  it('lets C, 2 and Delete do nothing behind the CSV import dialog, which Escape cancels', async () => {
    const page = await openSeeded();
    await card(page, 't-reply').click();
    const chooser = page.waitForEvent('filechooser');
    await page.evaluate(() => window.quillmore!.perform('importCsv'));
    await (await chooser).setFiles({ name: 'plan.csv', mimeType: 'text/csv', buffer: Buffer.from('Title\nOne\n') });
    const dialog = page.locator('.csv-import-modal');
    await dialog.waitFor();
    for (const key of ['c', 'C', '2', 'x', 'Delete']) await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 300));
    const stored = (await fixture.server.api('GET', '/data')).body.data;
    expect(storedTask('t-reply')(stored).status).toBe('open');
    expect(await view(page)).toBe('task');
    expect(await page.evaluate(() => window.quillmore!.state().shown.panel)).toMatchObject({ type: 'task', id: 't-reply' });
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });
});

describe('a form reached from the keys', () => {
  it('takes what is typed after Ctrl+Shift+N into the new project’s title, and Tab walks its fields', async () => {
    const page = await openSeeded();
    await page.keyboard.press('Control+Shift+N');
    await page.locator('#project-title').waitFor();
    await page.keyboard.type('Garden');
    expect(await page.locator('#project-title').inputValue()).toBe('Garden');
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.id)).toBe('project-description');
    expect(await view(page)).toBe('task');
    await page.locator('#project-title').press('Enter');
    await storeEventually((data) => data.projects.find((p: any) => p.title === 'Garden'));
  });
});

describe('the context menu from the keys', () => {
  it('runs the focused item on Enter', async () => {
    const page = await openSeeded();
    await card(page, 't-print').click({ button: 'right' });
    await page.locator('.context-menu').waitFor();
    await page.keyboard.press('ArrowDown');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Move to Today');
    await page.keyboard.press('Enter');
    await page.locator('.context-menu').waitFor({ state: 'detached' });
    await storeEventually((data) => (storedTask('t-print')(data)?.when === 'Today' ? true : undefined));
  });

  it('opens the submenu with ArrowRight and moves the task with Enter', async () => {
    const page = await openSeeded();
    await card(page, 't-print').click({ button: 'right' });
    await page.locator('.context-menu').waitFor();
    while ((await page.evaluate(() => document.activeElement?.textContent)) !== 'Move to Project ▸') await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await page.locator('.context-submenu').waitFor();
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Launch');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await storeEventually((data) => (storedTask('t-print')(data)?.projectId === 'p-hiring' ? true : undefined));
  });

  it('opens its submenu inside the window from the bottom-right corner', async () => {
    const page = await openSeeded();
    const size = page.viewportSize()!;
    await card(page, 't-print').dispatchEvent('contextmenu', { clientX: size.width - 2, clientY: size.height - 2, button: 2 });
    await page.locator('.context-menu').waitFor();
    await page.locator('.context-menu-submenu').hover();
    const submenu = page.locator('.context-submenu');
    await submenu.waitFor();
    const box = (await submenu.boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(0);
    expect(box.y).toBeGreaterThanOrEqual(0);
    expect(box.x + box.width).toBeLessThanOrEqual(size.width);
    expect(box.y + box.height).toBeLessThanOrEqual(size.height);
    await submenu.getByText('Office').click();
    await storeEventually((data) => (storedTask('t-print')(data)?.projectId === 'p-office' ? true : undefined));
  });
});

describe('undo', () => {
  it('brings back a task deleted from its context menu on Ctrl+Z, and nothing else', async () => {
    // The file's tests share one store: this task is this test's own.
    await fixture.server.api('POST', '/tasks', task('t-gone', 'project-inbox', 'Throw away', 2));
    const page = await openSeeded();
    // An earlier, unrelated change that the undo must leave alone.
    await page.evaluate(() => window.quillmore!.ops.tasks.change('t-reply', { projectId: 'p-launch' }));
    await storeEventually((data) => (storedTask('t-reply')(data)?.projectId === 'p-launch' ? true : undefined));
    await card(page, 't-gone').click({ button: 'right' });
    await page.locator('.context-menu').getByText('Delete').click();
    await page.getByRole('dialog', { name: 'Confirmation' }).getByRole('button', { name: 'Delete' }).click();
    await storeEventually((data) => (storedTask('t-gone')(data) ? undefined : true));
    await page.keyboard.press('Control+z');
    const back = await storeEventually(storedTask('t-gone'));
    expect(back).toMatchObject({ title: 'Throw away', projectId: 'project-inbox' });
    expect(storedTask('t-reply')((await fixture.server.api('GET', '/data')).body.data).projectId).toBe('p-launch');
  });

  it('takes back a ticked checklist box on Ctrl+Z while the box still has the focus', async () => {
    const page = await openSeeded();
    await card(page, 't-reply').click();
    const box = page.locator('.detail-panel').getByRole('checkbox', { name: 'Read it' });
    await box.click();
    await storeEventually((data) => (storedTask('t-reply')(data)?.checklist[0]?.done === true ? true : undefined));
    expect(await page.evaluate(() => (document.activeElement as HTMLInputElement | null)?.type)).toBe('checkbox');
    await page.keyboard.press('Control+z');
    await storeEventually((data) => (storedTask('t-reply')(data)?.checklist[0]?.done === false ? true : undefined));
    expect(await box.isChecked()).toBe(false);
  });

  it('takes back a status picked from the panel’s select on Ctrl+Z while the select has the focus', async () => {
    const page = await openSeeded();
    await card(page, 't-print').click();
    const select = page.locator('.detail-panel').getByRole('combobox', { name: 'Task status' });
    // Chosen from the keyboard: the arrow is the select's own, not the sidebar's.
    await select.focus();
    await page.keyboard.press('ArrowDown');
    await storeEventually((data) => (storedTask('t-print')(data)?.status !== 'open' ? true : undefined));
    expect(await page.evaluate(() => document.activeElement?.tagName)).toBe('SELECT');
    await page.keyboard.press('Control+z');
    await storeEventually((data) => (storedTask('t-print')(data)?.status === 'open' ? true : undefined));
  });
});
