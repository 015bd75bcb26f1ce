import { describe, expect, it } from 'vitest';
import { usePageFixture } from './harness';

const fixture = usePageFixture();

describe('the built page against the HTTP twin', () => {
  it('shows "Loading..." until the store answers, then the Inbox of a fresh database', async () => {
    const fresh = await fixture.server.api('GET', '/data');
    expect(fresh.body.data.areas.map((a: { id: string }) => a.id)).toEqual(['area-inbox']);

    const opened = await fixture.open(null);
    const { page } = opened;
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route('**/api/data', async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(fixture.server.url + '/');
    await page.getByText('Loading...').waitFor();
    release();
    const inbox = page.locator('.task-column[data-project-id="project-inbox"] .column-title');
    await inbox.waitFor();
    expect(await inbox.textContent()).toBe('Inbox');
    expect(await page.getByText('Loading...').count()).toBe(0);
    expect(opened.consoleErrors).toEqual([]);
    // Fonts, styles and scripts all come from the page's own origin.
    expect(opened.foreignRequests).toEqual([]);
  });

  it('asks for the data once per load, and shows what that answer holds', async () => {
    await fixture.server.api('POST', '/tasks', {
      id: '5d1f0c2e-7a4b-4c1d-9e3f-2b6a8c0d4e11',
      projectId: 'project-inbox',
      title: 'Answered once',
      status: 'open',
      tags: [],
      checklist: [],
      sortOrder: 0,
    });
    const opened = await fixture.open(null);
    const { page } = opened;
    const asked: string[] = [];
    page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/api/data') asked.push(request.method());
    });
    for (let load = 0; load < 2; load += 1) {
      await page.goto(fixture.server.url + '/');
      await page.getByText('Answered once').waitFor();
    }
    expect(asked).toEqual(['GET', 'GET']);
    expect(opened.consoleErrors).toEqual([]);
  });

  it('shows a task the store holds in the Inbox column, with the bundled typeface', async () => {
    const created = await fixture.server.api('POST', '/tasks', {
      id: '3c7b7d55-8d49-4a55-9c1c-7b8a3f3e9a01',
      projectId: 'project-inbox',
      title: 'Water the plants',
      status: 'open',
      tags: [],
      checklist: [],
      sortOrder: 0,
    });
    expect(created.status).toBe(200);
    const { page } = await fixture.open('/');
    await page.getByText('Water the plants').waitFor();
    const fontLoaded = await page.evaluate(async () => {
      await document.fonts.ready;
      return document.fonts.check('400 16px "Space Grotesk"');
    });
    expect(fontLoaded).toBe(true);
    expect(await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--font-scale').trim())).toBe('1.3');
  });
});
