// Ten thousand random changes through the page against the HTTP twin: afterwards the page holds
// exactly what the store holds, and a reload shows the same. Most changes run inside the page
// through its operations and actions, in stretches; between stretches come real clicks and keys.
// Replay a failure with QUILLMORE_SOAK_SEED, QUILLMORE_SOAK_STEPS for a shorter run and
// QUILLMORE_SOAK_CHECK_EVERY=1 to compare after every stretch.
import { existsSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';
import { below, pick, seededRandom, stretchSeed, type Random } from './harness-page/random';
import type { Entities } from '../src/store/firstLoad';
import type { Snapshot } from '../src/model/types';

// Thousands of writes wait on the disk one after another; a database in memory keeps the run
// within its time on a busy machine without changing what the store does.
const fixture = usePageFixture(buildHarnessPage, existsSync('/dev/shm') ? '/dev/shm' : undefined);

const SEED = Number(process.env.QUILLMORE_SOAK_SEED ?? Math.floor(Math.random() * 2 ** 32));
const STEPS = Number(process.env.QUILLMORE_SOAK_STEPS ?? 10_000);
/** The page and the store are compared this often; a replay can compare after every stretch to find the step. */
const CHECK_EVERY = Number(process.env.QUILLMORE_SOAK_CHECK_EVERY ?? 1000);

type Lists = Pick<Entities, 'areas' | 'projects' | 'tasks' | 'timeBlocks'> & { tags: { label: string; color: string }[] };

/** Stable sort by `sortOrder`: the order the page draws areas, projects and tasks in. */
const drawnOrder = <T extends { id: string; sortOrder: number }>(list: readonly T[]) =>
  [...list].sort((a, b) => a.sortOrder - b.sortOrder).map((r) => r.id);

const groupedOrder = <T extends { id: string; sortOrder: number }>(list: readonly T[], key: (r: T) => string) => {
  const groups: Record<string, T[]> = {};
  for (const record of list) (groups[key(record)] ??= []).push(record);
  return Object.fromEntries(Object.entries(groups).map(([k, records]) => [k, drawnOrder(records)]));
};

const byId = <T extends { id: string }>(list: readonly T[]) => Object.fromEntries(list.map((r) => [r.id, r]));

/**
 * What must agree between the page and the store: every record by id, each checklist in its
 * order, the tag list in its order, and the order in which areas, each area's projects and each
 * project's tasks are drawn.
 */
function comparable(lists: Lists) {
  return {
    areas: byId(lists.areas),
    projects: byId(lists.projects),
    tasks: byId(lists.tasks),
    timeBlocks: byId(lists.timeBlocks),
    tags: lists.tags.map(({ label, color }) => ({ label, color })),
    areaOrder: drawnOrder(lists.areas),
    projectOrder: groupedOrder(lists.projects, (p) => p.areaId),
    taskOrder: groupedOrder(lists.tasks, (t) => t.projectId),
  };
}

/**
 * The path and both values of the first place where `a` and `b` differ, or undefined; inside a
 * list, both whole lists, since an order is what usually differs there.
 */
function firstDifference(a: unknown, b: unknown, names: readonly [string, string], path = ''): string | undefined {
  if (Object.is(a, b)) return undefined;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null || Array.isArray(a) !== Array.isArray(b)) {
    return `${path || 'value'}: ${names[0]} ${JSON.stringify(a)}, ${names[1]} ${JSON.stringify(b)}`;
  }
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    const found = firstDifference((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key], names, `${path}.${key}`);
    if (found) return Array.isArray(a) ? `${found}\n  in ${names[0]} ${JSON.stringify(a)}\n  and ${names[1]} ${JSON.stringify(b)}` : found;
  }
  return undefined;
}

/** The page's records as plain JSON, as they would be sent. */
const pageLists = async (page: Page): Promise<Lists> =>
  JSON.parse(await page.evaluate(() => JSON.stringify(window.quillmore!.state().entities))) as Lists;

async function storeLists(): Promise<Lists> {
  const snapshot = (await fixture.server.api('GET', '/data')).body.data as Required<Snapshot>;
  return { ...snapshot, tasks: snapshot.tasks as Lists['tasks'], tags: snapshot.tagDefinitions };
}

/** Waits until every call the page sent has been answered. */
const settled = (page: Page) => page.waitForFunction(() => window.quillmore!.calls.inFlight() === 0, undefined, { timeout: 60_000 });

/** After the page has drawn what it just took. */
const drawn = (page: Page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));

const pageState = <T>(page: Page, read: string) => page.evaluate(read) as Promise<T>;

/**
 * The floor of the run: milliseconds per call when the page sends calls one after another, as
 * its queue does, measured with an update that changes nothing.
 */
const callFloorMs = (page: Page) =>
  page.evaluate(async () => {
    const start = performance.now();
    for (let i = 0; i < 40; i += 1) {
      await fetch('/api/areas/area-inbox', { method: 'PATCH', headers: { 'Content-Type': 'application/json' }, body: '{}' });
    }
    return (performance.now() - start) / 40;
  });

/** Where the page stood when a gesture failed: what was open over the views. */
const overlaysNow = (page: Page) =>
  page.evaluate(() => {
    const { shown, navigation } = window.quillmore!.state();
    const { panel, confirmation, contextMenu, shortcutsDialog, aboutDialog, csvImport } = shown;
    return JSON.stringify({
      view: navigation.view,
      panel,
      confirmation: confirmation?.message,
      contextMenu,
      shortcutsDialog,
      aboutDialog,
      csvImport: !!csvImport,
    });
  });

/** A real gesture: keys and clicks on what the page draws, each waited for until the page shows it took it. */
async function gesture(page: Page, random: Random, typed: number, doing: (what: string) => void): Promise<void> {
  // Keys reach the window only when no field has the focus; a user clicks elsewhere first.
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
  const view = await pageState<string>(page, 'window.quillmore.state().navigation.view');
  const kind = random();
  if (view !== 'task' || kind < 0.1) {
    doing('click a view button');
    await page
      .locator('.view-toggle .vt-btn')
      .nth(view === 'task' ? 1 + below(random, 2) : 0)
      .click();
    return;
  }
  const cards = page.locator('.task-card');
  const count = await cards.count();
  if (kind < 0.3 || count === 0) {
    const input = page.locator('.inbox-quick-input');
    if ((await input.count()) === 0) return;
    const text = `Typed ${typed}`;
    doing(`type "${text}" into Quick Add`);
    await input.click();
    await input.fill('');
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
    await page.waitForFunction((t) => window.quillmore!.state().entities.tasks.some((task) => task.title === t), text);
    return;
  }
  if (kind < 0.45) {
    const keys = random() < 0.65 ? 'Control+z' : 'Control+Shift+Z';
    doing(`press ${keys}`);
    await page.keyboard.press(keys);
    await drawn(page);
    return;
  }
  const card = cards.nth(below(random, count));
  const id = (await card.getAttribute('data-task-id'))!;
  doing(`click the card of ${id}`);
  // On its title: the checklist toggle of a card opens the checklist instead.
  await card.locator('.card-title').click();
  await page.waitForFunction((taskId) => {
    const panel = window.quillmore!.state().shown.panel;
    return panel.type === 'task' && panel.id === taskId;
  }, id);
  const then = random();
  if (then < 0.6) {
    const [letter, status] = pick(random, [
      ['s', 'in_progress'],
      ['p', 'paused'],
      ['c', 'completed'],
      ['x', 'cancelled'],
      ['o', 'open'],
    ] as const)!;
    doing(`click the card of ${id} and press ${letter}`);
    await page.keyboard.press(letter);
    await page.waitForFunction(([taskId, s]) => window.quillmore!.state().entities.tasks.find((t) => t.id === taskId)?.status === s, [
      id,
      status,
    ] as const);
    return;
  }
  if (then < 0.8) {
    const boxes = page.locator('.detail-panel .td-checklist-item input[type="checkbox"]');
    const boxCount = await boxes.count();
    if (boxCount === 0) return;
    doing(`click the card of ${id} and tick a checklist item in its panel`);
    const box = boxes.nth(below(random, boxCount));
    const was = await box.isChecked();
    await box.click();
    await expect.poll(() => box.isChecked()).toBe(!was);
    return;
  }
  doing(`click the card of ${id} and press Delete`);
  await page.keyboard.press('Delete');
  await page.waitForFunction((taskId) => !window.quillmore!.state().entities.tasks.some((t) => t.id === taskId), id);
}

describe('a long random session', () => {
  it(`leaves the page and the store holding the same, before and after a reload (seed ${SEED})`, async () => {
    console.log(`soak: seed ${SEED}, ${STEPS} steps; replay with QUILLMORE_SOAK_SEED=${SEED}`);
    const { page, consoleErrors } = await fixture.open('/');
    const errors: string[] = [];
    page.on('response', (r) => {
      if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) errors.push(`${r.status()} ${r.request().method()} ${r.url()}`);
    });
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);

    const random = seededRandom(SEED);
    let step = 0;
    let checked = 0;
    let last = 'the start';
    const fail = (what: string) => {
      throw new Error(`soak seed ${SEED}, ${what}`);
    };
    /** Fails naming the stretch since the last check: the page and the store must agree now. */
    const check = async (when: string) => {
      await settled(page);
      const failures = await page.evaluate(() => window.quillmore!.calls.failures.slice(0, 5));
      if (failures.length > 0) fail(`a call failed:\n${failures.join('\n')}`);
      const pageErrors = consoleErrors.filter((e) => !e.startsWith('Failed to load resource'));
      if (pageErrors.length > 0 || errors.length > 0) fail(`${when}: the page reported errors: ${[...pageErrors, ...errors].slice(0, 5).join('\n')}`);
      const difference = firstDifference(comparable(await pageLists(page)), comparable(await storeLists()), ['page', 'store']);
      if (difference) fail(`${when}: the page and the store differ at ${difference}`);
    };

    const floorBefore = await callFloorMs(page);
    const started = Date.now();
    let gestures = 0;
    const spent = { stretches: 0, gestures: 0, checks: 0 };
    const inPage = { changes: 0, frames: 0, idle: 0 };
    const timed = async <T>(part: keyof typeof spent, run: () => Promise<T>): Promise<T> => {
      const start = Date.now();
      try {
        return await run();
      } finally {
        spent[part] += Date.now() - start;
      }
    };
    while (step < STEPS) {
      if (random() < 0.3) {
        let doing = 'a gesture';
        try {
          await timed('gestures', () => gesture(page, random, step, (what) => (doing = what)));
        } catch (error) {
          fail(`step ${step} (${doing}, after ${last}) failed with the page at ${await overlaysNow(page)}: ${String(error)}`);
        }
        last = `step ${step} (${doing})`;
        gestures += 1;
        step += 1;
      } else {
        const count = Math.min(STEPS - step, 10 + below(random, 60));
        const { failed, spent: stretch } = await timed('stretches', () =>
          page.evaluate(([seed, from, n]) => window.quillmore!.soak(seed!, from!, n!), [stretchSeed(SEED, step), step, count]),
        );
        if (failed) fail(failed);
        for (const part of ['changes', 'frames', 'idle'] as const) inPage[part] += Math.round(stretch[part]);
        last = `the stretch of steps ${step} to ${step + count - 1}`;
        step += count;
      }
      if (step - checked >= CHECK_EVERY || step >= STEPS) {
        await timed('checks', () => check(`between steps ${checked} and ${step}`));
        checked = step;
      }
    }
    const seconds = (Date.now() - started) / 1000;
    const before = comparable(await pageLists(page));
    const calls = await page.evaluate(() => window.quillmore!.calls.sent());
    // The page sends one call at a time, so its calls take at least this long, whatever the page does.
    const floor = (calls * (floorBefore + (await callFloorMs(page)))) / 2 / 1000;
    console.log(
      `soak: ${Math.round(seconds)} s against a floor of ${Math.round(floor)} s (${calls} calls one after another): ratio ${(seconds / floor).toFixed(2)}`,
    );
    console.log(
      `soak: ${STEPS} steps (${gestures} of them clicks and keys), in ${Math.round(seconds)} s ` +
        `(stretches ${spent.stretches} ms: changes ${inPage.changes}, frames ${inPage.frames}, store ${inPage.idle}; gestures ${spent.gestures} ms, checks ${spent.checks} ms); ` +
        `${Object.keys(before.tasks).length} tasks, ${Object.keys(before.timeBlocks).length} time blocks, ${before.tags.length} tags held`,
    );
    // The run must have built something worth comparing.
    expect(Object.keys(before.tasks).length).toBeGreaterThan(10);

    await page.reload();
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    await check('after the reload');
    const difference = firstDifference(comparable(await pageLists(page)), before, ['reloaded', 'before']);
    if (difference) fail(`the reloaded page differs from the page before the reload at ${difference}`);
  }, 600_000);
});
