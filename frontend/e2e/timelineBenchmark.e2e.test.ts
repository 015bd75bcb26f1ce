// Rendering figures of the Timeline View with 2,000 bars; printed as ratios to floors measured in
// the same page, not judged.
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { buildProductionHarnessPage } from './benchPage';
import { launchBrowser } from './browser';
import { serveFromDir, STATIC_ORIGIN } from './staticPage';

const MOUNTS = 5;
const MOVES = 40;

let outDir = '';
let browser: Browser | undefined;

beforeAll(async () => {
  [outDir, browser] = await Promise.all([buildProductionHarnessPage('e2e/timeline-bench-page'), launchBrowser()]);
}, 120_000);

afterAll(async () => {
  await browser?.close();
});

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)]!;
const ms = (n: number) => `${n.toFixed(1)} ms`;
const ratio = (n: number, floor: number) => `${(n / floor).toFixed(2)}× floor`;

describe('Timeline View with 2,000 dated tasks in 40 projects over 180 days', () => {
  it('measures the first render and the frames of bar drags', async () => {
    const context = await browser!.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await serveFromDir(page, outDir);
    await page.goto(`${STATIC_ORIGIN}/`);
    await page.waitForFunction(() => window.timelineBench !== undefined);

    const mounts = await page.evaluate(async (runs: number) => {
      const timeline: { commit: number; layout: number }[] = [];
      const floor: { commit: number; layout: number }[] = [];
      for (let i = 0; i < runs; i += 1) {
        // Alternating, so that a busy moment of the machine touches both alike.
        floor.push(window.timelineBench.mount('floor'));
        await new Promise((r) => setTimeout(r, 50));
        timeline.push(window.timelineBench.mount('timeline'));
        await new Promise((r) => setTimeout(r, 50));
      }
      return { timeline, floor };
    }, MOUNTS);
    const counts = await page.evaluate(() => window.timelineBench.counts());

    const measureFrames = (moves: number) =>
      page.evaluate(async (n: number) => {
        const floor = await window.timelineBench.handMoved(n);
        const horizontal = await window.timelineBench.drag('horizontal', n);
        const vertical = await window.timelineBench.drag('vertical', n);
        const resize = await window.timelineBench.drag('resize', n);
        return { floor, horizontal, vertical, resize };
      }, moves);
    const frames = await measureFrames(MOVES);
    // After scrolling through the whole list, runs far from view are taken down again.
    const mostBars = await page.evaluate(() => window.timelineBench.scrollThrough());
    const allCounts = await page.evaluate(() => window.timelineBench.counts());
    const allFrames = await measureFrames(MOVES);
    const frameLine = (name: string, times: number[], floor: number) =>
      `    ${name}: median ${ms(median(times))}, p95 ${ms(p95(times))}, ${ratio(median(times), floor)}`;
    const frameLines = (f: typeof frames) => [
      frameLine('bar moved along the days', f.horizontal, median(f.floor)),
      frameLine('bar dragged up and down', f.vertical, median(f.floor)),
      frameLine('right edge pulled', f.resize, median(f.floor)),
      `    floor (one bar shifted by hand, no React): ${ms(median(f.floor))}`,
    ];

    const layouts = mounts.timeline.map((m) => m.layout);
    const floorLayouts = mounts.floor.map((m) => m.layout);
    console.log(
      [
        `Timeline View benchmark (2000 bars, ${counts.rows + counts.pending} rows, headless Chromium, production build):`,
        `  first render with layout, ${MOUNTS} mounts: median ${ms(median(layouts))} (commit ${ms(median(mounts.timeline.map((m) => m.commit)))}),` +
          ` ${ratio(median(layouts), median(floorLayouts))}; floor (every row as plain elements) ${ms(median(floorLayouts))}; target < 400 ms;` +
          ` ${counts.rows} rows drawn, ${counts.pending} waiting out of sight`,
        `  frames while a gesture runs, ${MOVES} each (target < 16 ms):`,
        ...frameLines(frames),
        `  the same after scrolling through the whole list (at most ${mostBars} bars drawn at once, ${allCounts.bars} now):`,
        ...frameLines(allFrames),
      ].join('\n'),
    );
    expect(errors).toEqual([]);
    expect(counts.rows).toBeGreaterThan(0);
    expect(counts.rows + counts.pending).toBe(2045);
    expect(allCounts.rows + allCounts.pending).toBe(2045);
    expect(mostBars).toBeLessThan(2000);
    await context.close();
  }, 180_000);
});
