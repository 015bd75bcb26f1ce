import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

const fixture = usePageFixture(buildHarnessPage);

async function openLoaded(): Promise<Page> {
  const { page } = await fixture.open('/');
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return page;
}

/** Polls the store until `check` holds for its snapshot, or gives up after a few seconds. */
async function storeEventually<T>(check: (data: any) => T | undefined): Promise<T> {
  for (let i = 0; i < 50; i += 1) {
    const result = check((await fixture.server.api('GET', '/data')).body.data);
    if (result !== undefined) return result;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('the store never reached the expected state');
}

describe('changes made through AppShell reach the store', () => {
  it('creates a task with its checklist, then clears its deadline', async () => {
    const page = await openLoaded();
    await page.evaluate(() =>
      window.quillmore!.ops.tasks.create({
        title: 'Renew passport',
        projectId: 'project-inbox',
        deadline: '2026-05-01',
        checklist: [{ id: '0f9a4c2e-5b7d-4e1a-8c3b-2d6e9f1a7b40', text: 'photo', done: false }],
      }),
    );
    const stored = await storeEventually((data) => data.tasks.find((t: any) => t.title === 'Renew passport'));
    expect(stored).toMatchObject({ projectId: 'project-inbox', deadline: '2026-05-01', status: 'open' });
    expect(stored.checklist.map((i: any) => i.text)).toEqual(['photo']);
    await page.getByText('Renew passport').waitFor();

    await page.evaluate((id) => window.quillmore!.ops.tasks.change(id, { deadline: undefined }), stored.id);
    const cleared = await storeEventually((data) => {
      const task = data.tasks.find((t: any) => t.id === stored.id);
      return task && !('deadline' in task) ? task : undefined;
    });
    expect(cleared.title).toBe('Renew passport');

    await page.evaluate(() => window.quillmore!.ops.history.undo());
    await storeEventually((data) => (data.tasks.find((t: any) => t.id === stored.id)?.deadline === '2026-05-01' ? true : undefined));
  });

  it('shows the server error as a notice and keeps the change on screen', async () => {
    const page = await openLoaded();
    await page.evaluate(() => window.quillmore!.ops.tasks.create({ title: 'Odd one', projectId: 'project-inbox' }));
    const stored = await storeEventually((data) => data.tasks.find((t: any) => t.title === 'Odd one'));
    await page.evaluate((id) => window.quillmore!.ops.tasks.change(id, { status: 'bogus' as never }), stored.id);
    const notice = page.locator('.toast');
    await notice.waitFor();
    expect(await notice.textContent()).not.toContain('Sync failed');
    expect(await page.evaluate((id) => window.quillmore!.state().entities.tasks.find((t) => t.id === id)?.status, stored.id)).toBe('bogus');
  });
});
