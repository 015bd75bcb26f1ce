// Figures of the views with large stores, loaded through the HTTP twin, each against a floor
// measured in the same run: switching to the Timeline and Timebox views against the same DOM
// inserted as static HTML, a dropped Timeline bar against a plain div moved to its next frame,
// and a cold start into each remembered view against one into the Task View. Printed, not judged.
import { spawnSync } from 'node:child_process';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { bigSnapshot } from './bigSnapshot';
import { fillStore } from './bigStore';
import { usePageFixture } from './harness';
import { buildProductionHarnessPage } from './benchPage';

const SIZES = [1_000, 10_000, 50_000];
const SWITCH_SIZES = new Set([10_000, 50_000]);
const COLD_START_TASKS = 2_000;
const PROJECTS = 50;
const SWITCHES = 5;
const DROPS = 15;
const COLD_STARTS = 5;
const SQLITE = process.env.QUILLMORE_SQLITE3 ?? 'sqlite3';

const fixture = usePageFixture(() => buildProductionHarnessPage());

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const percentile95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)]!;
const ms = (n: number) => `${n.toFixed(1)} ms`;
const ratio = (n: number, floor: number) => `${(n / floor).toFixed(2)}×`;

/** Empties the twin's store of tasks and fills it with `count` of them. */
function storeOf(count: number) {
  const emptied = spawnSync(SQLITE, ['-bail', fixture.server.dbPath], { input: 'DELETE FROM checklist_items; DELETE FROM tasks;', encoding: 'utf8' });
  if (emptied.status !== 0) throw new Error(`${SQLITE} failed: ${emptied.stderr}`);
  const snapshot = bigSnapshot(count, PROJECTS);
  fillStore(fixture.server.dbPath, snapshot);
  return snapshot;
}

/** Waits until the page's client copy holds `count` tasks. */
async function loaded(page: Page, count: number) {
  await page.waitForFunction(
    (n) => window.quillmore?.state().session.loaded === true && window.quillmore.state().entities.tasks.length === n,
    count,
    {
      timeout: 60_000,
    },
  );
}

const VIEW_SHOWN = { task: '.task-card', timeline: '.timeline-view .tl-block', timebox: '.timebox-view .tb-task-card' } as const;
type View = keyof typeof VIEW_SHOWN;

/** From the Task View into `view` and back, `runs` times: each switch to its next frame, and the body's HTML once shown. */
function switches(page: Page, view: View, runs: number) {
  return page.evaluate(
    async ({ view, shown, runs }) => {
      const ops = window.quillmore!.ops;
      const frame = () => new Promise<number>((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()))));
      const times: number[] = [];
      let html = '';
      for (let i = 0; i < runs; i += 1) {
        ops.navigation.setView('task');
        await frame();
        await new Promise((resolve) => setTimeout(resolve, 100));
        const start = performance.now();
        ops.navigation.setView(view);
        await Promise.resolve();
        if (!document.querySelector(shown)) throw new Error(`${view} not drawn`);
        void document.body.offsetHeight;
        times.push((await frame()) - start);
        html = document.body.innerHTML;
      }
      ops.navigation.setView('task');
      return { times, html };
    },
    { view, shown: VIEW_SHOWN[view], runs },
  );
}

/** The floor of a switch: the same body inserted as static HTML under the page's own styles, to its next frame. */
async function staticSwitches(page: Page, html: string, runs: number) {
  return page.evaluate(
    async ({ html, runs }) => {
      const frame = () => new Promise<number>((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()))));
      const host = document.createElement('div');
      const times: number[] = [];
      const root = document.getElementById('root')!;
      root.style.display = 'none';
      document.body.append(host);
      for (let i = 0; i < runs; i += 1) {
        host.innerHTML = '';
        await frame();
        await new Promise((resolve) => setTimeout(resolve, 100));
        const start = performance.now();
        host.innerHTML = html;
        void document.body.offsetHeight;
        times.push((await frame()) - start);
      }
      host.remove();
      root.style.display = '';
      return times;
    },
    { html, runs },
  );
}

/**
 * A long task's bar dropped a day later, `runs` times: the script up to React's commit, with the
 * browser's style and layout, and to the next frame. The floor moves a plain div.
 */
function drops(page: Page, taskId: string, runs: number) {
  return page.evaluate(
    async ({ taskId, runs }) => {
      const ops = window.quillmore!.ops;
      const frame = () => new Promise<number>((resolve) => requestAnimationFrame(() => resolve(performance.now())));
      const shift = (day: string, by: number) => {
        const d = new Date(`${day}T12:00:00`);
        d.setDate(d.getDate() + by);
        return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
      };
      const results: { script: number; layout: number; frame: number }[] = [];
      for (let i = 0; i < runs; i += 1) {
        const task = window.quillmore!.state().entities.tasks.find((t) => t.id === taskId)!;
        const by = i % 2 === 0 ? 1 : -1;
        await frame();
        const start = performance.now();
        ops.tasks.change(taskId, { when: shift(task.when!, by), deadline: shift(task.deadline!, by) });
        await Promise.resolve();
        const script = performance.now() - start;
        void document.body.offsetHeight;
        const layout = performance.now() - start;
        results.push({ script, layout, frame: (await frame()) - start });
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      const div = document.createElement('div');
      div.style.cssText = 'position:fixed;top:40px;left:40px;width:200px;height:24px;background:#888';
      document.body.append(div);
      const floor: number[] = [];
      for (let i = 0; i < runs; i += 1) {
        await frame();
        const start = performance.now();
        div.style.left = `${40 + (i % 2) * 30}px`;
        void document.body.offsetHeight;
        floor.push((await frame()) - start);
      }
      div.remove();
      return { results, floor };
    },
    { taskId, runs },
  );
}

/**
 * A bar in view dragged 240 pixels along the days with the pointer, as the window benchmark drags
 * it: the time between frames while the button is down, and how far the bar lags behind.
 */
async function pointerDrag(page: Page) {
  const grab = await page.evaluate(() => {
    const box = document.querySelector('.tl-scroll')!.getBoundingClientRect();
    const grabLeft = box.left + 300;
    const bar = [...document.querySelectorAll<HTMLElement>('.tl-block:not(.tl-block-collapsed)')].find((b) => {
      const r = b.getBoundingClientRect();
      return r.top > box.top + 40 && r.bottom < box.bottom - 20 && r.right > grabLeft + 40 && r.left < box.right - 300;
    })!;
    const r = bar.getBoundingClientRect();
    const watch = { frames: [] as number[], lags: [] as number[], down: false, pointerX: 0 };
    (window as unknown as { __drag: typeof watch }).__drag = watch;
    document.addEventListener('mousemove', (event) => (watch.pointerX = event.clientX), true);
    document.addEventListener(
      'mousedown',
      (event) => {
        const [downX, barX] = [event.clientX, bar.getBoundingClientRect().left];
        let last = 0;
        watch.down = true;
        const onFrame = (now: number) => {
          if (!watch.down) return;
          if (last) watch.frames.push(now - last);
          last = now;
          const shown = document.querySelector(`.tl-block[data-task-id="${bar.dataset.taskId}"]`);
          if (shown) watch.lags.push(Math.abs(watch.pointerX - downX - (shown.getBoundingClientRect().left - barX)));
          requestAnimationFrame(onFrame);
        };
        requestAnimationFrame(onFrame);
      },
      { capture: true, once: true },
    );
    document.addEventListener('mouseup', () => (watch.down = false), { capture: true, once: true });
    return { x: (Math.max(r.left, grabLeft) + Math.min(r.right, box.right - 300)) / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.move(grab.x, grab.y);
  await page.mouse.down();
  for (let step = 1; step <= 60; step += 1) {
    await page.mouse.move(grab.x + step * 4, grab.y);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(500);
  await page.mouse.up();
  return page.evaluate(() => (window as unknown as { __drag: { frames: number[]; lags: number[] } }).__drag);
}

/** Navigations into the page with `view` remembered, each to the frame after it is drawn. */
async function coldStarts(page: Page, order: View[], runs: number) {
  const times: Record<View, number[]> = { task: [], timeline: [], timebox: [] };
  for (let i = 0; i < runs; i += 1) {
    for (const view of order) {
      await page.evaluate((v) => localStorage.setItem('quillmore-view', v), view);
      await page.goto(fixture.server.url + '/');
      const at = await page.evaluate(
        (shown) =>
          new Promise<number>((resolve) => {
            const check = () => {
              if (!document.querySelector(shown)) return requestAnimationFrame(check);
              void document.body.offsetHeight;
              requestAnimationFrame(() => resolve(performance.now()));
            };
            check();
          }),
        VIEW_SHOWN[view],
      );
      times[view].push(at);
    }
  }
  return times;
}

describe('view switches, drops and cold starts with large stores', () => {
  it('measures each against its floor in the same run', async () => {
    const { page } = await fixture.open(null);
    await page.setViewportSize({ width: 1440, height: 900 });
    const lines = [`View benchmark (${PROJECTS} projects, through quillmore-http, headless Chromium, production build):`];
    const dropScripts = new Map<number, number>();
    for (const size of SIZES) {
      const snapshot = storeOf(size);
      await page.goto(fixture.server.url + '/');
      await page.evaluate(() => localStorage.setItem('quillmore-view', 'task'));
      await page.goto(fixture.server.url + '/');
      await loaded(page, size);
      if (SWITCH_SIZES.has(size)) {
        for (const view of ['timeline', 'timebox'] as const) {
          const ours = await switches(page, view, SWITCHES);
          const floor = await staticSwitches(page, ours.html, SWITCHES);
          lines.push(
            `  ${size} tasks, switch to the ${view === 'timeline' ? 'Timeline' : 'Timebox'} View: median ${ms(median(ours.times))}` +
              ` against the same DOM inserted as static HTML ${ms(median(floor))}: ${ratio(median(ours.times), median(floor))} (target 1.5×)`,
          );
        }
      }
      const long = snapshot.tasks.find((t) => t.when === 'Today' && t.deadline !== undefined)!;
      // The drop's own day: a stored "Today" is moved as the day it stands for.
      const today = await page.evaluate(() => window.quillmore!.state().session.currentDay);
      await page.evaluate(({ id, today }) => window.quillmore!.ops.tasks.change(id, { when: today }), { id: long.id, today });
      await page.evaluate(() => window.quillmore!.ops.navigation.setView('timeline'));
      await page.locator('.timeline-view .tl-block').first().waitFor();
      const dropped = await drops(page, long.id, DROPS);
      const script = median(dropped.results.map((r) => r.script));
      dropScripts.set(size, script);
      lines.push(
        `  ${size} tasks, a long Timeline bar dropped a day away, ${DROPS} drops: script ${ms(script)} (target < 16 ms),` +
          ` with style and layout ${ms(median(dropped.results.map((r) => r.layout)))}, to the next frame ${ms(median(dropped.results.map((r) => r.frame)))}` +
          ` against a plain div moved ${ms(median(dropped.floor))}: ${ratio(median(dropped.results.map((r) => r.frame)), median(dropped.floor))}`,
      );
      if (size === 10_000) {
        const dragged = await pointerDrag(page);
        lines.push(
          `  ${size} tasks, a bar dragged 240 px with the pointer, ${dragged.frames.length} frames: between frames median ${ms(median(dragged.frames))},` +
            ` p95 ${ms(percentile95(dragged.frames))} (target < 16 ms); the bar behind the pointer median ${median(dragged.lags).toFixed(1)} px, at most ${Math.max(...dragged.lags).toFixed(1)} px`,
        );
      }
      await page.evaluate(() => window.quillmore!.ops.navigation.setView('task'));
    }
    lines.push(`  drop script at 50,000 against 10,000: ${ratio(dropScripts.get(50_000)!, dropScripts.get(10_000)!)} (target 2×)`);

    storeOf(COLD_START_TASKS);
    const cold = await coldStarts(page, ['task', 'timeline', 'timebox'], COLD_STARTS);
    for (const view of ['timeline', 'timebox'] as const) {
      lines.push(
        `  ${COLD_START_TASKS} tasks, cold start into the remembered ${view === 'timeline' ? 'Timeline' : 'Timebox'} View: median ${ms(median(cold[view]))}` +
          ` against one into the Task View ${ms(median(cold.task))}: ${ratio(median(cold[view]), median(cold.task))} (target 1.2×)`,
      );
    }
    console.log(lines.join('\n'));
    expect(cold.task.length).toBe(COLD_STARTS);
  }, 600_000);
});
