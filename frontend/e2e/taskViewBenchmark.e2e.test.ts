// Rendering figures of the Task View with a large store; printed, not judged.
import { describe, expect, it } from 'vitest';
import { bigSnapshot, staticTitlesPage } from './bigSnapshot';
import { usePageFixture } from './harness';
import { buildProductionHarnessPage } from './benchPage';

const TASKS = 10_000;
const PROJECTS = 50;
const LOADS = 5;
const fixture = usePageFixture(buildProductionHarnessPage);

declare global {
  interface Window {
    __bench?: { replyAt?: number; committedAt?: number; laidOutAt?: number };
    __floorAt?: number;
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const ms = (n: number) => `${n.toFixed(1)} ms`;

describe(`Task View with ${TASKS} tasks in ${PROJECTS} projects`, () => {
  it('measures navigation against a static page of the same titles, and one changeTask to the next frame', async () => {
    const snapshot = bigSnapshot(TASKS, PROJECTS);
    const body = JSON.stringify({ data: snapshot });
    const floorHtml = staticTitlesPage(snapshot);
    const { page } = await fixture.open(null);
    await page.route('**/api/data', (route) => route.fulfill({ contentType: 'application/json', body }));
    await page.route('**/floor.html', (route) => route.fulfill({ contentType: 'text/html', body: floorHtml }));
    // Changes are answered here: the benchmark's tasks are not in the server's store.
    await page.route('**/api/tasks/**', (route) => route.fulfill({ contentType: 'application/json', body: '{"data":null}' }));
    await page.addInitScript((expected: number) => {
      const bench: NonNullable<Window['__bench']> = {};
      window.__bench = bench;
      const realFetch = window.fetch.bind(window);
      window.fetch = async (...args) => {
        const response = await realFetch(...args);
        if (String(args[0]).endsWith('/api/data')) bench.replyAt = performance.now();
        return response;
      };
      // Complete: every card that lies in the visible part of the Task View is drawn, and the
      // stand-ins of the runs not yet drawn add up to the rest.
      const complete = () => {
        const box = document.querySelector('.task-view-scroll')?.getBoundingClientRect();
        const drawn = document.querySelectorAll('.task-card').length;
        if (!box || drawn === 0) return false;
        let pending = 0;
        for (const stand of document.querySelectorAll<HTMLElement>('[data-pending-cards]')) {
          const r = stand.getBoundingClientRect();
          if (r.bottom > box.top && r.top < box.bottom && r.right > box.left && r.left < box.right) return false;
          pending += Number(stand.dataset.pendingCards);
        }
        return drawn + pending === expected;
      };
      const observer = new MutationObserver(() => {
        if (bench.committedAt !== undefined) return;
        const committedAt = performance.now();
        if (!complete()) return;
        bench.committedAt = committedAt;
        bench.laidOutAt = performance.now();
        observer.disconnect();
      });
      document.addEventListener('DOMContentLoaded', () => observer.observe(document.body, { childList: true, subtree: true }));
    }, TASKS);
    // Several loads: the other end-to-end files may run beside this one and disturb single figures.
    // Loads alternate with the floor's, so a disturbance hits both alike.
    const firstCommits: number[] = [];
    const firstLayouts: number[] = [];
    const navigations: number[] = [];
    const replies: number[] = [];
    const floors: number[] = [];
    for (let run = 0; run < LOADS; run += 1) {
      await page.goto(fixture.server.url + '/floor.html');
      await page.waitForFunction(() => window.__floorAt !== undefined);
      floors.push(await page.evaluate(() => window.__floorAt!));
      await page.goto(fixture.server.url + '/');
      await page.waitForFunction(() => window.__bench?.laidOutAt !== undefined, null, { timeout: 30_000 });
      const first = await page.evaluate(() => window.__bench!);
      firstCommits.push(first.committedAt! - first.replyAt!);
      firstLayouts.push(first.laidOutAt! - first.replyAt!);
      navigations.push(first.laidOutAt!);
      replies.push(first.replyAt!);
    }

    const changes = await page.evaluate(
      async (ids: string[]) => {
        const results: { commit: number; layout: number; frame: number }[] = [];
        for (const [i, id] of ids.entries()) {
          const title = `Renamed ${i}`;
          const shown = () => document.querySelector(`.task-card[data-task-id="${id}"] .card-title`)?.textContent === title;
          const done = new Promise<void>((resolve) => {
            const observer = new MutationObserver(() => {
              if (!shown()) return;
              observer.disconnect();
              resolve();
            });
            observer.observe(document.body, { childList: true, subtree: true, characterData: true });
          });
          const start = performance.now();
          window.quillmore!.ops.tasks.change(id, { title });
          await done;
          const committed = performance.now();
          void document.body.offsetHeight;
          const laidOut = performance.now();
          const framed = await new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now())));
          results.push({ commit: committed - start, layout: laidOut - start, frame: framed - start });
          await new Promise((resolve) => setTimeout(resolve, 0));
        }
        return results;
      },
      await page.$$eval('.task-card', (cards) => cards.slice(0, 20).map((c) => (c as HTMLElement).dataset.taskId!)),
    );

    const drawnCards = await page.locator('.task-card').count();
    const columnCount = await page.locator('.task-column').count();
    // The floor of a change: one title of the static page rewritten, to its next frame.
    await page.goto(fixture.server.url + '/floor.html');
    const floorFrames = await page.evaluate(async () => {
      const cards = [...document.querySelectorAll('.card')].slice(0, 20);
      const frames: number[] = [];
      for (const [i, card] of cards.entries()) {
        const start = performance.now();
        card.textContent = `Renamed ${i}`;
        void document.body.offsetHeight;
        frames.push((await new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now())))) - start);
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      return frames;
    });
    const commits = changes.map((c) => c.commit);
    const layouts = changes.map((c) => c.layout);
    const frames = changes.map((c) => c.frame);
    const navigation = median(navigations);
    const floor = median(floors);
    console.log(
      [
        `Task View benchmark (${TASKS} tasks, ${PROJECTS} projects, ${LOADS} loads each, headless Chromium):`,
        `  navigation to a complete Task View: median ${ms(navigation)} against a static page of the same titles` +
          ` ${ms(floor)}: ${(navigation / floor).toFixed(2)}x (target 2x); the data's reply arrives at median ${ms(median(replies))}`,
        `  first complete render after loadAll's reply, ${LOADS} loads: first (cold) ${ms(firstCommits[0]!)}, median ${ms(median(firstCommits))}` +
          ` to commit; median ${ms(median(firstLayouts))} with layout (target < 400 ms; ${drawnCards} cards drawn, the rest waiting out of sight)`,
        `  one changeTask, ${changes.length} runs: median ${ms(median(commits))}, max ${ms(Math.max(...commits))} to commit;` +
          ` median ${ms(median(layouts))} with layout; to the next frame median ${ms(median(frames))}, max ${ms(Math.max(...frames))} (target < 16 ms)`,
        `  the floor of a change, one title of the static page to its next frame: median ${ms(median(floorFrames))};` +
          ` ours ${(median(frames) / median(floorFrames)).toFixed(2)}x that`,
      ].join('\n'),
    );
    expect(drawnCards).toBeGreaterThan(0);
    expect(columnCount).toBe(PROJECTS + 1);
  }, 300_000);
});
