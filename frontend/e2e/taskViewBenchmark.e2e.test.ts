// Rendering figures of the Task View with a large store, loaded through the HTTP twin; printed,
// not judged.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { bigSnapshot, staticTitlesPage } from './bigSnapshot';
import { fillStore } from './bigStore';
import { usePageFixture } from './harness';
import { buildProductionHarnessPage } from './benchPage';

const TASKS = 10_000;
const PROJECTS = 50;
const LOADS = 7;
const CHANGES = 40;
const snapshot = bigSnapshot(TASKS, PROJECTS);
// The floor is served by the same twin from the same folder as the page, with the same headers.
const fixture = usePageFixture(async () => {
  const dir = await buildProductionHarnessPage();
  writeFileSync(join(dir, 'floor.html'), staticTitlesPage(snapshot));
  return dir;
});

/** Moments of one load, in ms since navigation start. */
interface LoadMarks {
  requestAt?: number;
  headersAt?: number;
  bodyAt?: number;
  parsedAt?: number;
  storeAt?: number;
  committedAt?: number;
  laidOutAt?: number;
  paintedAt?: number;
  requestSent?: number;
  serverStart?: number;
  responseStart?: number;
  responseEnd?: number;
  scriptEnd?: number;
}

declare global {
  interface Window {
    __bench?: LoadMarks;
    __floorAt?: number;
    __storeLoadedAt?: number;
  }
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))]!;
const ms = (n: number) => `${n.toFixed(1)} ms`;

describe(`Task View with ${TASKS} tasks in ${PROJECTS} projects`, () => {
  it('measures navigation against a static page of the same titles, and one changeTask to the next frame', async () => {
    fillStore(fixture.server.dbPath, snapshot);
    const stored = (await fixture.server.api('GET', '/data')).body.data;
    expect(stored.tasks).toEqual(snapshot.tasks);
    const { page } = await fixture.open(null);
    await page.addInitScript((expected: number) => {
      const bench: LoadMarks = {};
      window.__bench = bench;
      const isData = (input: unknown) => String(input instanceof Request ? input.url : input).endsWith('/api/data');
      const realFetch = window.fetch.bind(window);
      window.fetch = async (...args) => {
        const data = isData(args[0]);
        if (data) bench.requestAt ??= performance.now();
        const response = await realFetch(...args);
        if (data) bench.headersAt ??= performance.now();
        return response;
      };
      // The body's arrival and its parse apart: the snapshot is the one text of megabytes parsed,
      // and the page parses it once its text is whole, whether through json() or on its own.
      const realParse = JSON.parse;
      JSON.parse = function (text: string, reviver?: (this: unknown, key: string, value: unknown) => unknown) {
        const snapshot = typeof text === 'string' && text.length > 1_000_000 && bench.bodyAt === undefined;
        if (snapshot) bench.bodyAt = performance.now();
        const value: unknown = realParse(text, reviver);
        if (snapshot) bench.parsedAt = performance.now();
        return value;
      };
      const realJson = Response.prototype.json;
      Response.prototype.json = async function (this: Response) {
        return this.url.endsWith('/api/data') ? JSON.parse(await this.text()) : realJson.call(this);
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
        bench.storeAt = window.__storeLoadedAt;
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => (bench.paintedAt = performance.now())));
        const [data] = performance.getEntriesByType('resource').filter((e) => e.name.endsWith('/api/data')) as PerformanceResourceTiming[];
        const [script] = performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.js')) as PerformanceResourceTiming[];
        bench.requestSent = data?.startTime;
        bench.serverStart = data?.requestStart;
        bench.responseStart = data?.responseStart;
        bench.responseEnd = data?.responseEnd;
        bench.scriptEnd = script?.responseEnd;
      });
      document.addEventListener('DOMContentLoaded', () => observer.observe(document.body, { childList: true, subtree: true }));
    }, TASKS);
    // Several loads: the other end-to-end files may run beside this one and disturb single figures.
    // Loads alternate with the floor's, so a disturbance hits both alike.
    const loads: LoadMarks[] = [];
    const floors: number[] = [];
    for (let run = 0; run < LOADS; run += 1) {
      await page.goto(fixture.server.url + '/floor.html');
      await page.waitForFunction(() => window.__floorAt !== undefined);
      floors.push(await page.evaluate(() => window.__floorAt!));
      await page.goto(fixture.server.url + '/');
      await page.waitForFunction(() => window.__bench?.paintedAt !== undefined, null, { timeout: 30_000 });
      loads.push(await page.evaluate(() => window.__bench!));
    }

    const ids = await page.$$eval('.task-card', (cards, n) => cards.slice(0, n).map((c) => (c as HTMLElement).dataset.taskId!), CHANGES);
    const changes = await page.evaluate(async (taskIds: string[]) => {
      const results: { commit: number; layout: number; frame: number }[] = [];
      for (const [i, id] of taskIds.entries()) {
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
    }, ids);

    const drawnCards = await page.locator('.task-card').count();
    const columnCount = await page.locator('.task-column').count();
    // The floor of a change: one title of the static page rewritten, to its next frame.
    await page.goto(fixture.server.url + '/floor.html');
    const floorFrames = await page.evaluate(async (n: number) => {
      const cards = [...document.querySelectorAll('.card')].slice(0, n);
      const frames: number[] = [];
      for (const [i, card] of cards.entries()) {
        const start = performance.now();
        card.textContent = `Renamed ${i}`;
        void document.body.offsetHeight;
        frames.push((await new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now())))) - start);
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      return frames;
    }, CHANGES);
    const split = (from: keyof LoadMarks, to: keyof LoadMarks) => median(loads.map((l) => (l[to] ?? NaN) - (l[from] ?? NaN)));
    const at = (mark: keyof LoadMarks) => median(loads.map((l) => l[mark] ?? NaN));
    const commits = changes.map((c) => c.commit);
    const layouts = changes.map((c) => c.layout);
    const frames = changes.map((c) => c.frame);
    const slowest = changes.slice(1).reduce((a, b) => (b.frame > a.frame ? b : a));
    const navigation = at('laidOutAt');
    const floor = median(floors);
    console.log(
      [
        `Task View benchmark (${TASKS} tasks, ${PROJECTS} projects, through quillmore-http, ${LOADS} loads each, headless Chromium):`,
        `  navigation to a complete Task View: median ${ms(navigation)} against a static page of the same titles` +
          ` ${ms(floor)}: ${(navigation / floor).toFixed(2)}x (target 2x); painted at ${ms(at('paintedAt'))}`,
        `  split (medians, ms since navigation start): script received ${ms(at('scriptEnd'))}, data asked for ${ms(at('requestAt'))} (its request sent ${ms(at('requestSent'))}),` +
          ` reply headers ${ms(at('headersAt'))} (server ${ms(split('serverStart', 'responseStart'))}, transfer ${ms(split('responseStart', 'responseEnd'))}, last byte ${ms(at('responseEnd'))}),` +
          ` body read ${ms(at('bodyAt'))}`,
        `  after the body: JSON parse ${ms(split('bodyAt', 'parsedAt'))}, store set-up ${ms(split('parsedAt', 'storeAt'))},` +
          ` first render ${ms(split('storeAt', 'committedAt'))}, layout ${ms(split('committedAt', 'laidOutAt'))};` +
          ` body to laid out ${ms(split('bodyAt', 'laidOutAt'))}, first (cold) load ${ms(loads[0]!.laidOutAt! - loads[0]!.bodyAt!)}`,
        `  one changeTask, ${changes.length} runs: median ${ms(median(commits))}, max ${ms(Math.max(...commits))} to commit;` +
          ` median ${ms(median(layouts))} with layout; to the next frame median ${ms(median(frames))}, 90th percentile ${ms(percentile(frames, 0.9))},` +
          ` max ${ms(Math.max(...frames))} (target < 16 ms); the first change, its code not yet run on this page, ${ms(frames[0]!)}, the slowest after it ${ms(slowest.frame)}` +
          ` (of which commit and layout ${ms(slowest.layout)}: the rest is the wait for the browser's next frame)`,
        `  the floor of a change, one title of the static page to its next frame: median ${ms(median(floorFrames))}, max ${ms(Math.max(...floorFrames))};` +
          ` ours ${(median(frames) / median(floorFrames)).toFixed(2)}x that (${drawnCards} cards drawn, the rest waiting out of sight)`,
      ].join('\n'),
    );
    expect(drawnCards).toBeGreaterThan(0);
    expect(columnCount).toBe(PROJECTS + 1);
  }, 300_000);
});
