import { describe, expect, it } from 'vitest';
import { DAYS_PER_PAGE, drawnDaySpan, openingDaySpan } from './dayWindow';

describe('the days the timeline draws', () => {
  // A box 1,200 px wide with a 380 px label column shows 21 days of 40 px: drawn are those and 30
  // more on each side, widened to whole pages of 32.
  it.each([
    ['scrolled to the start', 0, 1200, 1400, { first: 0, last: 63 }],
    ['scrolled into the middle', 40 * 500, 1200, 1400, { first: 448, last: 575 }],
    ['scrolled to the end', 40 * 1400 - 1200, 1200, 1400, { first: 1312, last: 1399 }],
    ['fewer days than a page', 0, 1200, 20, { first: 0, last: 19 }],
    ['a box no wider than its labels', 40 * 100, 300, 1400, { first: 64, last: 127 }],
    ['a scroll past the start (elastic)', -50, 1200, 1400, { first: 0, last: 63 }],
    ['no days', 0, 1200, 0, { first: 0, last: -1 }],
  ])('%s', (_, scrollLeft, visibleWidth, dayCount, span) => {
    expect(drawnDaySpan(scrollLeft, visibleWidth, 380, 40, dayCount)).toEqual(span);
  });

  it('always takes in every day in view beside the labels and a view width on either side', () => {
    for (const width of [24, 40, 64]) {
      for (let scrollLeft = 0; scrollLeft < 40_000; scrollLeft += 997) {
        const { first, last } = drawnDaySpan(scrollLeft, 1000, 250, width, 2000);
        expect(first % DAYS_PER_PAGE).toBe(0);
        expect(first).toBeLessThanOrEqual(Math.max(0, Math.floor((scrollLeft - 1000) / width)));
        expect(last).toBeGreaterThanOrEqual(Math.min(1999, Math.floor((scrollLeft + 1000 - 250 + 1000) / width)));
      }
    }
  });

  it('opens on today, a third into the page, or on the first day without today', () => {
    const span = openingDaySpan(700, 1440, 380, 40, 1400);
    expect(span.first).toBeLessThanOrEqual(700 - Math.ceil(1440 / 40));
    expect(span.last).toBeGreaterThanOrEqual(700 + Math.ceil(1440 / 40));
    expect(openingDaySpan(undefined, 1440, 380, 40, 1400).first).toBe(0);
  });
});
