// The dialogs, the context menu, the tag manager and the settings panels, driven in the browser
// against the HTTP twin and its database.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually as storeEventuallyIn, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

// The About dialog and the shortcuts dialog open from the native menu, which a browser lacks:
// the harness page runs their actions by name, as the menu's events do.
const fixture = usePageFixture(buildHarnessPage);

const storeEventually = <T>(check: (data: any) => T | undefined) => storeEventuallyIn(fixture.server, check);

async function openLoaded(): Promise<Page> {
  const { page } = await fixture.open('/');
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return page;
}

async function addTask(page: Page, title: string, tags: string[] = []) {
  await page.evaluate(
    ([t, g]) => window.quillmore!.ops.tasks.create({ title: t as string, projectId: 'project-inbox', tags: g as string[] }),
    [title, tags],
  );
  return storeEventually((data) => data.tasks.find((t: any) => t.title === title));
}

const cardTitled = (page: Page, title: string) => page.locator('.task-card', { has: page.locator('.card-title', { hasText: title }) });

describe('overlays', () => {
  it('opens About and the shortcuts dialog and closes each by a click beside it, Escape and its ×', async () => {
    const page = await openLoaded();
    for (const [action, modal] of [
      ['showAbout', '.about-modal'],
      ['toggleShortcuts', '.shortcuts-modal'],
    ] as const) {
      await page.evaluate((name) => window.quillmore!.perform(name), action);
      await page.locator(modal).click();
      await page.locator(modal).waitFor();
      await page.mouse.click(5, 5);
      await page.locator(modal).waitFor({ state: 'detached' });
      await page.evaluate((name) => window.quillmore!.perform(name), action);
      await page.keyboard.press('Escape');
      await page.locator(modal).waitFor({ state: 'detached' });
    }
    await page.evaluate(() => window.quillmore!.perform('toggleShortcuts'));
    await page.locator('.shortcuts-close').click();
    await page.locator('.shortcuts-modal').waitFor({ state: 'detached' });
    await page.evaluate(() => window.quillmore!.perform('showAbout'));
    expect(await page.locator('.about-version').textContent()).toBe('Version 0.2.0-beta.1');
  });

  it('opens the context menu on a right click, closes it by Escape and by a click elsewhere, and deletes after asking', async () => {
    const page = await openLoaded();
    const task = await addTask(page, 'Throw away');
    const menu = page.locator('.context-menu');
    await cardTitled(page, 'Throw away').click({ button: 'right' });
    await menu.waitFor();
    await page.keyboard.press('ArrowDown');
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe('Move to Today');
    await page.keyboard.press('Escape');
    await menu.waitFor({ state: 'detached' });
    await cardTitled(page, 'Throw away').click({ button: 'right' });
    await page.locator('.status-bar').click();
    await menu.waitFor({ state: 'detached' });

    await cardTitled(page, 'Throw away').click({ button: 'right' });
    await menu.getByText('Move to Today').click();
    await storeEventually((data) => (data.tasks.find((t: any) => t.id === task.id)?.when === 'Today' ? true : undefined));

    const question = page.getByRole('dialog', { name: 'Confirmation' });
    for (const dismiss of [() => question.getByText('Cancel').click(), () => page.keyboard.press('Escape'), () => page.mouse.click(5, 5)]) {
      await cardTitled(page, 'Throw away').click({ button: 'right' });
      await menu.getByText('Delete').click();
      await question.getByText('Delete "Throw away"?').waitFor();
      await dismiss();
      await question.waitFor({ state: 'detached' });
    }
    expect((await fixture.server.api('GET', '/data')).body.data.tasks.some((t: any) => t.id === task.id)).toBe(true);
    await cardTitled(page, 'Throw away').click({ button: 'right' });
    await menu.getByText('Delete').click();
    await question.getByRole('button', { name: 'Delete' }).click();
    await storeEventually((data) => (data.tasks.some((t: any) => t.id === task.id) ? undefined : true));
  });

  it('closes a notice with its button', async () => {
    const page = await openLoaded();
    const task = await addTask(page, 'Odd one');
    await page.evaluate((id) => window.quillmore!.ops.tasks.change(id, { status: 'bogus' as never }), task.id);
    await page.locator('.toast').waitFor();
    await page.getByRole('button', { name: 'Dismiss' }).click();
    await page.locator('.toast').waitFor({ state: 'detached' });
  });
});

describe('the tag manager', () => {
  it('renames a tag on every task in the store and in the tag list', async () => {
    const page = await openLoaded();
    for (const title of ['One', 'Two', 'Three']) await addTask(page, title, title === 'Three' ? ['design'] : ['urgent', 'design']);
    await page.locator('.nav-gear').click();
    const form = page.locator('.tags-form-horizontal');
    await form.locator('.tags-chip-label', { hasText: 'urgent' }).click();
    await form.getByLabel('Tag label').fill('Critical');
    await form.getByRole('button', { name: 'Save' }).click();
    const data = await storeEventually((d) => (d.tagDefinitions.some((t: any) => t.label === 'critical') ? d : undefined));
    expect(data.tagDefinitions.map((t: any) => t.label)).not.toContain('urgent');
    const tagsOf = (title: string) => data.tasks.find((t: any) => t.title === title).tags;
    expect([tagsOf('One'), tagsOf('Two'), tagsOf('Three')]).toEqual([['critical', 'design'], ['critical', 'design'], ['design']]);
  });
});

describe('settings survive a reload', () => {
  it('applies theme, scale and card options at once and keeps them after a reload', async () => {
    const page = await openLoaded();
    await addTask(page, 'Tagged', ['design']);
    await cardTitled(page, 'Tagged').locator('.tag-badge').waitFor();
    await page.locator('.topbar-gear').click();
    const panel = page.locator('.settings-horizontal');
    await panel.getByLabel('Tags').uncheck();
    await panel.getByRole('tab', { name: 'Appearance' }).click();
    await panel.getByLabel('Theme').selectOption('light');
    await panel.locator('.scale-slider').fill('1');
    expect(await page.evaluate(() => document.documentElement.style.getPropertyValue('--font-scale'))).toBe('1');
    await panel.getByRole('button', { name: 'Save' }).click();
    await panel.waitFor({ state: 'detached' });

    const shown = async () => ({
      theme: await page.evaluate(() => document.documentElement.dataset.theme),
      scale: await page.evaluate(() => document.documentElement.style.getPropertyValue('--font-scale')),
      badges: await cardTitled(page, 'Tagged').locator('.tag-badge').count(),
    });
    expect(await shown()).toEqual({ theme: 'light', scale: '1', badges: 0 });
    await page.reload();
    await cardTitled(page, 'Tagged').waitFor();
    expect(await shown()).toEqual({ theme: 'light', scale: '1', badges: 0 });
  });

  it('keeps a focus filter hidden in Focus Settings hidden after a reload', async () => {
    const page = await openLoaded();
    const sidebarFilters = () => page.locator('.sidebar .nav-item').allTextContents();
    expect((await sidebarFilters()).some((t) => t.includes('Someday'))).toBe(true);
    await page.locator('.sidebar-title-row .gear-btn').first().click();
    await page.locator('.panel-form').getByLabel('Someday').uncheck();
    await page.locator('.panel-form').getByRole('button', { name: 'Save' }).click();
    await page.locator('.panel-form').waitFor({ state: 'detached' });
    expect((await sidebarFilters()).some((t) => t.includes('Someday'))).toBe(false);
    await page.reload();
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    const after = await sidebarFilters();
    expect(after.some((t) => t.includes('Someday'))).toBe(false);
    expect(after.some((t) => t.includes('Upcoming'))).toBe(true);
  });
});
