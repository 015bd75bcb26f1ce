// Rendering figures of the Timebox View, wired to the page's store, with a crowded day and a long
// task list; printed, not judged.
import { describe, expect, it } from 'vitest';
import { buildProductionHarnessPage } from './benchPage';
import { usePageFixture } from './harness';

const TASKS = 1000;
const BLOCKS = 200;
const FRAMES = 40;
const RUNS = 5;
const fixture = usePageFixture(() => buildProductionHarnessPage('e2e/timebox-bench-page'));

interface Figures {
  first: number;
  resize: number[];
  dragOver: number[];
  drawnBlocks: number;
}

declare global {
  interface Window {
    __timebox?: { measure(tasks: number, blocks: number, frames: number): Promise<Figures>; ready(): boolean };
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const ms = (n: number) => `${n.toFixed(1)} ms`;
const ratio = (n: number, floor: number) => `${(n / floor).toFixed(1)}× the floor`;

describe(`Timebox View with ${BLOCKS} blocks on one day and ${TASKS} tasks in the list`, () => {
  it('measures the first render and the frames of a resize and of a drag over the slots', async () => {
    const { page } = await fixture.open(null);
    // The benchmark's blocks are not in the server's store: their changes are answered here.
    await page.route('**/api/timeblocks/**', (route) => route.fulfill({ contentType: 'application/json', body: '{"data":null}' }));
    await page.goto(fixture.server.url + '/');
    await page.waitForFunction(() => window.__timebox?.ready() === true);
    // The floor: the same planner with one task and one block, measured in the same run. The
    // first measurement of each size warms the engine and is left out of the medians.
    const runs = await page.evaluate(
      async ({ tasks, blocks, frames, runs }) => {
        const floor: Figures[] = [];
        const big: Figures[] = [];
        for (let run = 0; run <= runs; run += 1) {
          floor.push(await window.__timebox!.measure(1, 1, frames));
          big.push(await window.__timebox!.measure(tasks, blocks, frames));
        }
        return { floor: floor.slice(1), big: big.slice(1), cold: big[0]! };
      },
      { tasks: TASKS, blocks: BLOCKS, frames: FRAMES, runs: RUNS },
    );
    const floorFirst = median(runs.floor.map((f) => f.first));
    const floorFrame = median(runs.floor.flatMap((f) => f.resize));
    const first = median(runs.big.map((f) => f.first));
    const resize = runs.big.flatMap((f) => f.resize);
    const dragOver = runs.big.flatMap((f) => f.dragOver);
    console.log(
      [
        `Timebox View benchmark (the wired page; ${BLOCKS} blocks on one day, ${TASKS} tasks, headless Chromium, production build):`,
        `  floor (one task, one block): first render ${ms(floorFirst)}, resize frame ${ms(floorFrame)}`,
        `  first render of the view with layout, ${RUNS} runs: median ${ms(first)} (${ratio(first, floorFirst)}); cold ${ms(runs.cold.first)} (target < 300 ms)`,
        `  resize, ${resize.length} frames: median ${ms(median(resize))}, max ${ms(Math.max(...resize))} (${ratio(median(resize), floorFrame)}; target < 16 ms)`,
        `  drag over the slots, ${dragOver.length} frames: median ${ms(median(dragOver))}, max ${ms(Math.max(...dragOver))} (${ratio(median(dragOver), floorFrame)}; target < 16 ms)`,
      ].join('\n'),
    );
    // What was measured must be what was meant: every block of the crowded day was drawn.
    expect(runs.big[0]!.drawnBlocks).toBe(BLOCKS);
  }, 120_000);
});
