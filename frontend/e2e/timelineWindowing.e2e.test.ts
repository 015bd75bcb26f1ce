// The Timeline's windowing in a real browser: wherever the view is scrolled, the rows and the day
// headers in sight are drawn within a few frames, and the days not drawn keep the scroll width.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { bigSnapshot } from './bigSnapshot';
import { fillStore } from './bigStore';
import { usePageFixture } from './harness';

// Some 3,000 rows: seven sections of runs; deadlines years away: well over a thousand days.
const snapshot = bigSnapshot(3000, 24, 1);
const fixture = usePageFixture();

interface Sight {
  /** Sections and runs not drawn that overlap the visible part of the rows. */
  waitingInSight: number;
  labelsInSight: number;
  /** Points along the visible days that no drawn header cell covers. */
  daysWithoutHeader: number;
  headerCells: number;
  scrollWidth: number;
}

function sight(page: Page): Promise<Sight> {
  return page.evaluate(() => {
    const scroll = document.querySelector('.tl-scroll')!;
    const view = scroll.getBoundingClientRect();
    const corner = document.querySelector('.tl-corner')!.getBoundingClientRect();
    const inSight = (element: Element) => {
      const r = element.getBoundingClientRect();
      return r.bottom > corner.bottom && r.top < view.bottom && r.right > view.left && r.left < view.right;
    };
    const cells = [...document.querySelectorAll('.tl-day-header')].map((cell) => cell.getBoundingClientRect());
    let daysWithoutHeader = 0;
    for (let x = corner.right + 1; x < view.right - 20; x += 10) if (!cells.some((r) => r.left <= x && x < r.right)) daysWithoutHeader += 1;
    return {
      waitingInSight: [...document.querySelectorAll('.tl-row-section-waiting, .tl-row-run-waiting')].filter(inSight).length,
      labelsInSight: [...document.querySelectorAll('.tl-label')].filter(inSight).length,
      daysWithoutHeader,
      headerCells: cells.length,
      scrollWidth: scroll.scrollWidth,
    };
  });
}

describe('the Timeline with thousands of rows over years of days', () => {
  it('draws the rows and day headers in sight wherever it is scrolled, and its days keep their width', async () => {
    fillStore(fixture.server.dbPath, snapshot);
    const { page } = await fixture.open(null);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto(fixture.server.url + '/');
    await page.evaluate(() => localStorage.setItem('quillmore-view', 'timeline'));
    await page.goto(fixture.server.url + '/');
    await page.locator('.timeline-view .tl-block').first().waitFor();
    const first = await sight(page);
    expect(first).toMatchObject({ waitingInSight: 0, daysWithoutHeader: 0 });
    expect(first.labelsInSight).toBeGreaterThan(0);
    const dayCount = await page.evaluate(() => getComputedStyle(document.querySelector('.tl-grid')!).gridTemplateColumns.split(' ').length - 1);
    expect(dayCount).toBeGreaterThan(1000);
    expect(first.headerCells).toBeLessThan(dayCount / 4);

    const places = [
      { name: 'the last day, at the bottom', left: 1, top: 1 },
      { name: 'the middle of both', left: 0.5, top: 0.5 },
      { name: 'the first day, at the top', left: 0, top: 0 },
      { name: 'the last day, a third down', left: 1, top: 0.3 },
    ];
    for (const place of places) {
      await page.evaluate(({ left, top }) => {
        const scroll = document.querySelector('.tl-scroll')!;
        scroll.scrollTo(left * (scroll.scrollWidth - scroll.clientWidth), top * (scroll.scrollHeight - scroll.clientHeight));
      }, place);
      await expect
        .poll(
          async () => {
            const now = await sight(page);
            return { waitingInSight: now.waitingInSight, daysWithoutHeader: now.daysWithoutHeader };
          },
          { timeout: 3000, interval: 50 },
        )
        .toEqual({ waitingInSight: 0, daysWithoutHeader: 0 });
      const now = await sight(page);
      expect(now.labelsInSight, place.name).toBeGreaterThan(0);
      expect(now.scrollWidth, place.name).toBe(first.scrollWidth);
    }
  }, 60_000);
});
