// The built page's layout in Chromium at the default window size: what a user points at is where
// they point.
import { randomUUID } from 'node:crypto';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { usePageFixture } from './harness';

const fixture = usePageFixture();

/** The window the desktop shell opens at first. */
const WINDOW = { width: 1280, height: 800 };
const AREA_COUNT = 16;

beforeAll(async () => {
  // Enough areas, each with a project, for the sidebar to scroll.
  for (let i = 0; i < AREA_COUNT; i += 1) {
    const areaId = randomUUID();
    await fixture.server.api('POST', '/areas', { id: areaId, title: `Area ${i}`, color: 'teal', collapsed: false, sortOrder: i });
    await fixture.server.api('POST', '/projects', {
      id: randomUUID(),
      areaId,
      title: `Project ${i}`,
      color: 'amber',
      sortOrder: 0,
      archived: false,
      description: `About ${i}`,
    });
  }
});

async function openLoaded(prefs: Record<string, unknown> = {}): Promise<Page> {
  const { page } = await fixture.open(null);
  await page.setViewportSize(WINDOW);
  await page.addInitScript((stored) => localStorage.setItem('quillmore-ui-prefs', stored), JSON.stringify(prefs));
  await page.goto(fixture.server.url + '/');
  await page.locator('.sidebar-area-title').first().waitFor();
  return page;
}

async function box(page: Page, selector: string) {
  const found = await page.locator(selector).first().boundingBox();
  if (!found) throw new Error(`${selector} is not shown`);
  return found;
}

describe('the sidebar', () => {
  it('resizes by its handle when scrolled to its end', async () => {
    const page = await openLoaded();
    const scroller = page.locator('.sidebar-scroll');
    const overflow = await scroller.evaluate((el) => el.scrollHeight - el.clientHeight);
    expect(overflow).toBeGreaterThan(0);
    await scroller.evaluate((el) => (el.scrollTop = el.scrollHeight));
    await page.getByText(`Project ${AREA_COUNT - 1}`).waitFor();

    // Grab the right edge near the bottom of what is shown, where only the handle can be.
    const sidebar = await box(page, '.sidebar');
    const x = sidebar.x + sidebar.width - 2;
    const y = sidebar.y + sidebar.height - 20;
    expect(await page.evaluate(([px, py]) => document.elementFromPoint(px!, py!)?.getAttribute('aria-label'), [x, y])).toBe('Resize sidebar');
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + 60, y, { steps: 4 });
    await page.mouse.up();
    expect((await box(page, '.sidebar')).width).toBeCloseTo(sidebar.width + 60, 0);
  });
});

describe('an area row', () => {
  it('selects the area on a click in its middle, and opens the form only from the gear', async () => {
    const page = await openLoaded();
    const row = page.locator('.sidebar-area-title', { hasText: 'Area 0' });
    const { x, y, width, height } = (await row.boundingBox())!;
    await page.mouse.click(x + width / 2, y + height / 2);
    expect(await row.getAttribute('class')).toContain('nav-active');
    expect(await page.locator('.detail-panel .panel-form').count()).toBe(0);

    await row.locator('.gear-btn').click();
    await page.locator('.detail-panel .panel-form').waitFor();
    expect(await page.locator('.detail-panel').getByLabel('Area title').inputValue()).toBe('Area 0');
  });
});

describe('the project form', () => {
  it('fits the bottom section at the default scale, its Area selector included', async () => {
    const page = await openLoaded();
    await page.getByText('+ Project').first().click();
    const area = page.locator('.detail-panel').getByLabel('Area', { exact: true });
    await area.waitFor();
    const panel = await box(page, '.detail-panel');
    const selector = (await area.boundingBox())!;
    expect(selector.y + selector.height).toBeLessThanOrEqual(panel.y + panel.height);
    expect(await page.locator('.detail-panel').evaluate((el) => el.scrollHeight - el.clientHeight)).toBe(0);
  });
});

describe('the hover-help pane', () => {
  it("shows the empty line between a project's description and its count", async () => {
    const page = await openLoaded();
    await page.locator('.sidebar-project', { hasText: 'Project 0' }).hover();
    const lines = page.locator('.info-view-body');
    expect(await lines.first().textContent()).toBe('About 0');
    const [text, blank] = [await box(page, '.info-view-body'), (await lines.nth(1).boundingBox())!];
    expect(blank.height).toBeCloseTo(text.height, 0);
  });
});

describe('the Task View grouped by area', () => {
  it('lines the Inbox header up with the project headers', async () => {
    const page = await openLoaded({ groupByArea: true, hideEmptyColumns: false });
    const inbox = await box(page, '.task-column[data-project-id="project-inbox"] .column-header');
    const project = await box(page, '.area-group .column-header');
    expect([inbox.y, inbox.height]).toEqual([project.y, project.height]);
  });
});
