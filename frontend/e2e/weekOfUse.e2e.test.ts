// What a week of use found in the browser, against the HTTP twin and its database: a question
// asked twice on leaving the settings, and a removed tag kept because another tag took its name.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { storeEventually as storeEventuallyIn, taskRecord, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

const fixture = usePageFixture(buildHarnessPage);
const storeEventually = <T>(check: (data: any) => T | undefined) => storeEventuallyIn(fixture.server, check);

async function openLoaded(): Promise<Page> {
  const { page } = await fixture.open('/');
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return page;
}

describe('leaving the settings with unsaved changes', () => {
  it('asks once: Discard opens the project chosen in the sidebar and saves nothing', async () => {
    const { api } = fixture.server;
    await api('POST', '/areas', { id: 'a-home', title: 'Home', color: 'teal', collapsed: false, sortOrder: 1 });
    await api('POST', '/projects', { id: 'p-tasks', areaId: 'a-home', title: 'Tasks', color: 'teal', sortOrder: 0, archived: false });
    const page = await openLoaded();
    const hideEmpty = () => page.evaluate(() => window.quillmore!.state().prefs.hideEmptyColumns);
    const before = await hideEmpty();
    await page.locator('.topbar-gear').click();
    await page.locator('.settings-horizontal').getByLabel('Hide Empty Columns').click();
    await page.locator('.sidebar-project', { hasText: 'Tasks' }).click();

    const question = page.getByRole('dialog', { name: 'Confirmation' });
    await question.getByText('Save settings changes?').waitFor();
    await question.getByRole('button', { name: 'Discard' }).click();
    // Before the mend the same question came straight back.
    await question.waitFor({ state: 'detached', timeout: 5000 });
    // A second question would come in the same turn as the first one's answer.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    expect(await question.count()).toBe(0);
    expect(await page.evaluate(() => window.quillmore!.state().shown.panel)).toEqual({ type: 'project', mode: 'view', id: 'p-tasks' });
    expect(await page.locator('.settings-horizontal').count()).toBe(0);
    expect(await hideEmpty()).toBe(before);
  });
});

describe('the tag manager', () => {
  it('takes a deleted tag off its tasks even when a renamed tag takes its name', async () => {
    const { api } = fixture.server;
    await api('POST', '/tasks', taskRecord('t-deep', 'project-inbox', 'Deep work', 10, { tags: ['focus'] }));
    await api('POST', '/tasks', taskRecord('t-fire', 'project-inbox', 'Put out the fire', 11, { tags: ['urgent', 'design'] }));
    await api('PUT', '/tags', [
      { label: 'focus', color: '#40e0cf' },
      { label: 'urgent', color: '#ff6b5c' },
      { label: 'design', color: '#b07cff' },
    ]);
    const page = await openLoaded();
    await page.locator('.nav-gear').click();
    const form = page.locator('.tags-form-horizontal');
    await form.getByRole('button', { name: 'Delete focus' }).click();
    await form.locator('.tags-chip-label', { hasText: 'urgent' }).click();
    await form.getByLabel('Tag label').fill('focus');
    await form.getByRole('button', { name: 'Save' }).click();
    await form.waitFor({ state: 'detached' });

    const data = await storeEventually((d) => (d.tagDefinitions.some((t: any) => t.label === 'urgent') ? undefined : d));
    const tagsOf = (id: string) => data.tasks.find((t: any) => t.id === id).tags;
    expect({ deep: tagsOf('t-deep'), fire: tagsOf('t-fire') }).toEqual({ deep: [], fire: ['focus', 'design'] });
    expect(data.tagDefinitions.map((t: any) => t.label)).toEqual(['focus', 'design']);
    expect(data.tagDefinitions[0].color).toBe('#ff6b5c');
  });
});
