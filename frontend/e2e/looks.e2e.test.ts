// Each surface with the sample, in both themes and at three UI scales, looked at as a user would:
// no text cut by its box, none drawn over another, no words of two parts run together, and no
// text of the page's own composition below 4.5:1 on its background. QUILLMORE_LOOKS_DIR keeps a screenshot of each and what was found on it.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { injectAxe, runAxe } from './axe';
import { storeEventually, usePageFixture } from './harness';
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
        await page.setViewportSize({ width: 1280, height: 800 });
        await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
        await page.evaluate(([t, s]) => window.quillmore!.ops.prefs.set({ theme: t as 'dark', uiScale: s as number }), [theme, scale] as const);
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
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
