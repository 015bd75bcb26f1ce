// Each surface with the sample, in both themes and at three UI scales, looked at as a user would:
// no text cut by its box, none drawn over another, no words of two parts run together, and no
// text of the page's own composition below 4.5:1 on its background. QUILLMORE_LOOKS_DIR keeps a screenshot of each and what was found on it.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { injectAxe, runAxe } from './axe';
import { storeEventually, taskRecord, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';
import { lookFaults, themeColours } from './looks';

// The harness page runs actions by name, as the native menu's events do for About and the rest.
const fixture = usePageFixture(buildHarnessPage);
const shots = process.env.QUILLMORE_LOOKS_DIR;

const themes = ['dark', 'light'] as const;
const scales = [1, 1.3, 1.5] as const;
const READABLE = 4.5;

interface Surface {
  name: string;
  root: string;
  open: (page: Page) => Promise<void>;
}

const perform = (page: Page, name: string) => page.evaluate((action) => window.quillmore!.perform(action as never), name);

/** The loaded page at the window size the looks are judged in, in `theme` at `scale`. */
async function showIn(page: Page, theme: (typeof themes)[number], scale: number) {
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  await page.evaluate(([t, s]) => window.quillmore!.ops.prefs.set({ theme: t, uiScale: s }), [theme, scale] as const);
  await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
}

const surfaces: Surface[] = [
  { name: 'task view', root: '#root', open: async () => {} },
  {
    name: 'timeline view',
    root: '#root',
    open: async (page) => {
      await perform(page, 'showTimelineView');
      await page.locator('.tl-block').first().waitFor();
    },
  },
  {
    name: 'timebox view',
    root: '#root',
    open: async (page) => {
      await perform(page, 'showTimeboxView');
      await page.locator('.tb-block').first().waitFor();
    },
  },
  ...(['Task View', 'Timeline View', 'Timebox View', 'Appearance'] as const).map((tab): Surface => ({
    name: `settings ${tab}`,
    root: '.detail-panel',
    open: async (page) => {
      await page.locator('.topbar-gear').click();
      await page.locator('.settings-tabs').getByRole('tab', { name: tab }).click();
    },
  })),
  {
    name: 'tag manager',
    root: '.detail-panel',
    open: async (page) => {
      await page.locator('.nav-gear').click();
      await page.locator('.tags-chip-label').first().click();
    },
  },
  {
    name: 'csv import',
    root: '.confirm-overlay',
    open: async (page) => {
      const chooser = page.waitForEvent('filechooser');
      await perform(page, 'importCsv');
      const csv = 'Title,Priority,Notes,Due\nWrite report,P2,Two pages,2026-03-02\nPaint fence,P1,Two coats,2026-03-09\n';
      await (await chooser).setFiles({ name: 'plan.csv', mimeType: 'text/csv', buffer: Buffer.from(csv) });
      await page.locator('.csv-import-modal').waitFor();
    },
  },
  { name: 'about', root: '.confirm-overlay', open: (page) => perform(page, 'showAbout').then(() => page.locator('.about-modal').waitFor()) },
];

beforeAll(async () => {
  const { page, context } = await fixture.open('/', 'keep');
  await page.getByRole('button', { name: 'Yes, show me around' }).click();
  // The whole sample, its task blocks last: a page opened before them would plan an empty day.
  await storeEventually(fixture.server, (d) => (d.tasks.length === 6 && d.timeBlocks.length === 5 ? true : undefined));
  await context.close();
  if (shots) mkdirSync(shots, { recursive: true });
});

describe('the sample as a user sees it', () => {
  const cases = surfaces.flatMap((surface) => themes.flatMap((theme) => scales.map((scale) => [surface.name, theme, scale, surface] as const)));

  it.each(cases)(
    '%s in the %s theme at scale %s',
    async (name, theme, scale, surface) => {
      const { page, context } = await fixture.open('/');
      try {
        await showIn(page, theme, scale);
        await page.locator('.task-card').first().waitFor();
        await injectAxe(page);
        await surface.open(page);
        await page.locator(surface.root).first().waitFor();
        // Hover help from the last click is no part of the surface.
        await page.mouse.move(1279, 799);
        await page.evaluate(() => document.fonts.ready.then(() => undefined));
        // The theme's own colours are its choice; a colour the page composes, such as a project's
        // or a tag's as text, must read on what it is drawn on.
        const own = new Set(await themeColours(page));
        const contrast = (await runAxe(page, surface.root)).contrast.filter((c) => c.ratio < READABLE && !own.has(c.foreground));
        const seen = { faults: await lookFaults(page, surface.root), contrast };
        if (shots) {
          const file = join(shots, `${name.replace(/ /g, '-')}-${theme}-${scale}`);
          await page.screenshot({ path: `${file}.png` });
          writeFileSync(`${file}.json`, JSON.stringify(seen, null, 1));
        }
        expect(seen).toEqual({ faults: [], contrast: [] });
      } finally {
        await context.close();
      }
    },
    60_000,
  );
});

// A card holds a wrapped title, a row of tags and the date and checklist line in its fixed height.
describe('a task card with everything on it', () => {
  const cases = themes.flatMap((theme) => ([1, 1.3, 1.4, 1.5] as const).map((scale) => [theme, scale] as const));

  beforeAll(async () => {
    const checklist = [
      { id: 'full-1', text: 'Outline', done: true },
      { id: 'full-2', text: 'Draft', done: false },
    ];
    const title = 'Write the quarterly report for the board with the figures from every team';
    const extra = { tags: ['urgent', 'writing', 'review'], deadline: '2026-03-09', checklist };
    await fixture.server.api('POST', '/tasks', taskRecord('task-full', 'project-tasks', title, -1, extra));
  });

  it.each(cases)(
    'shows every line whole in the %s theme at scale %s',
    async (theme, scale) => {
      const { page, context } = await fixture.open('/');
      try {
        await showIn(page, theme, scale);
        const card = '.task-card[data-task-id="task-full"]';
        await page.locator(card).waitFor();
        await page.mouse.move(1279, 799);
        await page.evaluate(() => document.fonts.ready.then(() => undefined));
        // A line wholly below the card's edge is not drawn at all, so each is checked to lie inside it.
        const lines = await page.evaluate((selector) => {
          const box = document.querySelector(selector)!.getBoundingClientRect();
          return [...document.querySelectorAll(`${selector} .card-body > *`)].map((line) => ({
            line: line.className,
            inside: line.getBoundingClientRect().bottom <= box.bottom + 1,
          }));
        }, card);
        const seen = { faults: await lookFaults(page, card), lines };
        if (shots) {
          const file = join(shots, `full-card-${theme}-${scale}`);
          await page.locator(card).screenshot({ path: `${file}.png` });
          writeFileSync(`${file}.json`, JSON.stringify(seen, null, 1));
        }
        expect(seen).toEqual({ faults: [], lines: lines.map(({ line }) => ({ line, inside: true })) });
        expect(lines.map(({ line }) => line)).toEqual(['card-title', 'card-tags-row', 'card-meta']);
      } finally {
        await context.close();
      }
    },
    60_000,
  );
});
