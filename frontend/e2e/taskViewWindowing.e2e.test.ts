// The Task View's card windowing in a real browser: wherever the view is scrolled, the cards in
// sight are drawn within a few frames, and the stand-ins keep every scroll range as it was.
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { bigSnapshot } from './bigSnapshot';
import { fillStore } from './bigStore';
import { usePageFixture } from './harness';

// 125 cards a column: seven runs each, and columns far beyond the first view.
const snapshot = bigSnapshot(3000, 24, 1);
const fixture = usePageFixture();

interface Sight {
  /** Stand-ins that overlap the visible part of the view. */
  waitingInSight: number;
  cardsInSight: number;
  scrollWidth: number;
  scrollHeight: number;
}

function sight(page: Page): Promise<Sight> {
  return page.evaluate(() => {
    const scroll = document.querySelector('.task-view-scroll')!;
    const view = scroll.getBoundingClientRect();
    const inSight = (element: Element) => {
      const r = element.getBoundingClientRect();
      return r.bottom > view.top && r.top < view.bottom && r.right > view.left && r.left < view.right;
    };
    return {
      waitingInSight: [...document.querySelectorAll('[data-pending-cards]')].filter(inSight).length,
      cardsInSight: [...document.querySelectorAll('.task-card')].filter(inSight).length,
      scrollWidth: scroll.scrollWidth,
      scrollHeight: scroll.scrollHeight,
    };
  });
}

describe('the Task View with thousands of cards', () => {
  it('draws the cards in sight wherever it is scrolled, and its scroll ranges stay as they were', async () => {
    fillStore(fixture.server.dbPath, snapshot);
    const { page } = await fixture.open(null);
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto(fixture.server.url + '/');
    await page.locator('.task-card').first().waitFor();
    const first = await sight(page);
    expect(first.waitingInSight).toBe(0);
    expect(first.cardsInSight).toBeGreaterThan(0);

    const places = [
      { name: 'far right, at the top', left: 1, top: 0 },
      { name: 'far right, deep down', left: 1, top: 0.5 },
      { name: 'the middle columns, at the bottom', left: 0.5, top: 1 },
      { name: 'back at the start, in the middle', left: 0, top: 0.4 },
    ];
    for (const place of places) {
      await page.evaluate(({ left, top }) => {
        const scroll = document.querySelector('.task-view-scroll')!;
        scroll.scrollTo(left * (scroll.scrollWidth - scroll.clientWidth), top * (scroll.scrollHeight - scroll.clientHeight));
      }, place);
      await expect.poll(async () => (await sight(page)).waitingInSight, { timeout: 3000, interval: 50 }).toBe(0);
      const now = await sight(page);
      expect(now.cardsInSight, place.name).toBeGreaterThan(0);
      expect({ width: now.scrollWidth, height: now.scrollHeight }, place.name).toEqual({ width: first.scrollWidth, height: first.scrollHeight });
    }
  }, 60_000);
});
