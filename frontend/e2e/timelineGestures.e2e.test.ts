// Bar gestures with a real pointer in Chromium: the timeline over a few tasks near today, wired to
// a local task list as the page will wire it to the store.
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { addDays, currentDay } from '../src/rules/days';
import { buildProductionHarnessPage } from './benchPage';
import { launchBrowser } from './browser';
import { serveFromDir, STATIC_ORIGIN } from './staticPage';

const DAY_PX = 40;
let outDir = '';
let browser: Browser | undefined;
let page: Page;

beforeAll(async () => {
  [outDir, browser] = await Promise.all([buildProductionHarnessPage('e2e/timeline-bench-page'), launchBrowser()]);
}, 120_000);

afterAll(async () => {
  await browser?.close();
});

async function openTimeline(tasks: 'few' | 'many' = 'few') {
  const context = await browser!.newContext({ viewport: { width: 1280, height: 800 } });
  page = await context.newPage();
  await serveFromDir(page, outDir);
  await page.goto(`${STATIC_ORIGIN}/?tasks=${tasks}`);
  await page.waitForFunction(() => window.timelineBench !== undefined);
  await page.evaluate(() => window.timelineBench.mount('timeline'));
  return context;
}

const task = (id: string) => page.evaluate((taskId) => window.timelineBench.task(taskId), id);
const box = async (selector: string) => {
  const found = await page.locator(selector).first().boundingBox();
  if (!found) throw new Error(`${selector} is not shown`);
  return found;
};

/** Presses at (x, y), moves in small steps by (dx, dy) and releases. */
async function dragBy(x: number, y: number, dx: number, dy: number) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  const steps = 8;
  for (let i = 1; i <= steps; i += 1) await page.mouse.move(x + (dx * i) / steps, y + (dy * i) / steps);
  await page.mouse.up();
}

describe('timeline bar gestures in Chromium', () => {
  const today = currentDay();

  it('moves, stretches and lifts bars onto another project, and leaves a short press alone', async () => {
    const context = await openTimeline();

    const moving = await box('.tl-block[data-task-id="move"]');
    await dragBy(moving.x + moving.width / 2, moving.y + moving.height / 2, 3 * DAY_PX, 2);
    expect(await task('move')).toMatchObject({ when: addDays(today, 2), deadline: addDays(today, 5), projectId: 'project-0' });

    const stretching = await box('.tl-block[data-task-id="stretch"]');
    await dragBy(stretching.x + stretching.width - 3, stretching.y + stretching.height / 2, 2 * DAY_PX, 0);
    expect(await task('stretch')).toMatchObject({ when: today, deadline: addDays(today, 3) });

    const lifting = await box('.tl-block[data-task-id="lift"]');
    const target = await box('.tl-row-line[data-project-id="project-0"]');
    const [x, y] = [lifting.x + lifting.width / 2, lifting.y + lifting.height / 2];
    await dragBy(x, y, 1, target.y + target.height / 2 - y);
    expect(await task('lift')).toMatchObject({ projectId: 'project-0', when: addDays(today, 3) });
    expect(await page.evaluate(() => [...document.body.classList])).toEqual([]);

    const moved = await box('.tl-block[data-task-id="move"]');
    await dragBy(moved.x + moved.width / 2, moved.y + moved.height / 2, 3, 0);
    expect(await task('move')).toMatchObject({ when: addDays(today, 2), deadline: addDays(today, 5) });
    await context.close();
  }, 60_000);

  it('lands a lifted bar on the row under the pointer after the timeline scrolls beneath it', async () => {
    const context = await openTimeline('many');
    // The project of the row line at a height of the window, as the lines stand now.
    const lineAt = (y: number) =>
      page.evaluate((height) => {
        const line = [...document.querySelectorAll<HTMLElement>('.tl-row-line')].find((el) => {
          const r = el.getBoundingClientRect();
          return height >= r.top && height <= r.bottom;
        });
        return line?.dataset.projectId;
      }, y);
    // A bar near the top, scrolled sideways into the middle of the window.
    const bar = await page.evaluate(() => {
      const box = document.querySelector<HTMLElement>('.tl-scroll')!;
      const scroll = box.getBoundingClientRect();
      const found = [...document.querySelectorAll<HTMLElement>('.tl-block')].find((el) => {
        const r = el.getBoundingClientRect();
        return r.top > scroll.top + 60 && r.bottom < scroll.bottom - 300;
      })!;
      box.scrollLeft += found.getBoundingClientRect().left - 700;
      const r = found.getBoundingClientRect();
      return { id: found.dataset.taskId!, x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const y = bar.y + 60;
    await page.mouse.move(bar.x, bar.y);
    await page.mouse.down();
    await page.mouse.move(bar.x, y, { steps: 6 });
    const before = await lineAt(y);
    expect(await page.locator('.tl-row-drop-target').getAttribute('data-project-id')).toBe(before);

    // Far enough to pass the fifty rows of one project; runs of rows come in as they near the view.
    // Chromium takes no wheel while a button is held, so the box is scrolled as a wheel would.
    await page.evaluate(() => document.querySelector('.tl-scroll')!.scrollBy(0, 3000));
    await expect.poll(() => lineAt(y)).toBeDefined();
    const under = await lineAt(y);
    expect(under).not.toBe(before);
    await page.mouse.move(bar.x + 1, y);
    expect(await page.locator('.tl-row-drop-target').getAttribute('data-project-id', { timeout: 1000 })).toBe(under);
    await page.mouse.up();
    expect((await task(bar.id))?.projectId).toBe(under);
    await context.close();
  }, 60_000);
});
