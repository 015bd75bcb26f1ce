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
import { lookFaults, themeColours, type LookFault } from './looks';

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

// Where the keyboard focus is: every control of a dialog, a panel and a menu draws the page's own
// ring when the keyboard brings the focus there, and the ring reads on what lies around it; a
// dialog's or the menu's own box, which takes the focus only to hold the keys, draws none.
describe('the keyboard focus in dialogs, panels and menus', () => {
  const openEditor = async (page: Page) => {
    await page.locator('.task-card').first().click();
    await page.locator('.detail-panel').getByRole('button', { name: 'Edit' }).click();
    await page.locator('.td-title-input').waitFor();
  };
  const focusSurfaces: Surface[] = [
    {
      name: 'the question over a typed edit',
      root: '.confirm-overlay',
      open: async (page) => {
        await openEditor(page);
        await page.locator('.td-title-input').fill('Draft the agenda');
        await page.keyboard.press('Escape');
        await page.locator('.confirm-dialog').waitFor();
      },
    },
    { name: 'the task editor', root: '.detail-panel', open: openEditor },
    ...surfaces.filter((s) => s.root !== '#root'),
    {
      name: 'shortcuts',
      root: '.confirm-overlay',
      open: (page) => perform(page, 'toggleShortcuts').then(() => page.locator('.shortcuts-modal').waitFor()),
    },
    {
      name: 'the context menu',
      root: '.context-menu',
      open: async (page) => {
        await page.locator('.task-card').first().click({ button: 'right' });
        await page.locator('.context-menu').waitFor();
      },
    },
  ];
  const cases = focusSurfaces.flatMap((surface) => themes.map((theme) => [surface.name, theme, surface] as const));

  it.each(cases)(
    '%s in the %s theme',
    async (_, theme, surface) => {
      const { page, context } = await fixture.open('/');
      try {
        await showIn(page, theme, 1);
        await page.locator('.task-card').first().waitFor();
        await surface.open(page);
        await page.locator(surface.root).first().waitFor();
        const marks = await page.evaluate((root) => {
          const channels = (colour: string) => colour.match(/[\d.]+/g)?.map(Number) ?? [];
          const luminance = ([r, g, b]: number[]) => {
            const linear = (c: number) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
            return 0.2126 * linear(r!) + 0.7152 * linear(g!) + 0.0722 * linear(b!);
          };
          // What the ring, drawn just outside the control, is seen against.
          const around = (element: Element) => {
            for (let at = element.parentElement; at; at = at.parentElement) {
              const parts = channels(getComputedStyle(at).backgroundColor);
              if (parts.length === 3 || (parts[3] ?? 0) >= 0.5) return parts;
            }
            return channels(getComputedStyle(document.body).backgroundColor);
          };
          const name = (element: Element) =>
            (element.getAttribute('aria-label') ?? element.textContent ?? '').trim().slice(0, 30) || element.className;
          const controls = [...document.querySelectorAll<HTMLElement>(`${root} :is(button, input, select, textarea, a[href], [tabindex])`)].filter(
            (element) =>
              element.getClientRects().length > 0 &&
              !(element as HTMLButtonElement).disabled &&
              element.getAttribute('role') !== 'dialog' &&
              (element.tabIndex >= 0 || element.getAttribute('role') === 'menuitem'),
          );
          const rings = controls.map((element) => {
            element.focus({ focusVisible: true } as FocusOptions);
            const style = getComputedStyle(element);
            const [l1, l2] = [luminance(channels(style.outlineColor)), luminance(around(element))].sort((a, b) => b - a);
            const ratio = (l1! + 0.05) / (l2! + 0.05);
            const drawn = element.matches(':focus-visible') && !['none', 'auto'].includes(style.outlineStyle) && parseFloat(style.outlineWidth) >= 2;
            return { control: name(element), ring: drawn && ratio >= 3 };
          });
          const boxes = [
            ...document.querySelectorAll<HTMLElement>(
              `${root}:is([role="dialog"], [role="menu"])[tabindex], ${root} :is([role="dialog"], [role="menu"])[tabindex]`,
            ),
          ].map((box) => {
            box.focus({ focusVisible: true } as FocusOptions);
            return { dialog: box.getAttribute('aria-label'), ring: getComputedStyle(box).outlineStyle !== 'none' };
          });
          return { rings, boxes };
        }, surface.root);
        expect(marks.rings.length + marks.boxes.length).toBeGreaterThan(0);
        expect(marks).toEqual({
          rings: marks.rings.map(({ control }) => ({ control, ring: true })),
          boxes: marks.boxes.map(({ dialog }) => ({ dialog, ring: false })),
        });
      } finally {
        await context.close();
      }
    },
    60_000,
  );
});

// The month labels over the day names at every zoom and scale, the list begun on a month's last
// day so that two labels stand a day apart, scrolled through from the first day to the last.
describe('the timeline header at every zoom', () => {
  beforeAll(async () => {
    // The list begins 14 days before the earliest day, here the last day of a month.
    const now = new Date();
    const day = new Date(now.getFullYear(), now.getMonth() - 2, 14, 12);
    const text = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-14`;
    await fixture.server.api('POST', '/tasks', taskRecord('task-early', 'project-tasks', 'Book the venue', -2, { when: text }));
  });

  const zooms = [0, 1, 2, 3, 4] as const;
  const cases = zooms.flatMap((zoom) => scales.map((scale) => [zoom, scale] as const));

  it.each(cases)(
    'keeps month labels and day names apart at zoom %s and scale %s',
    async (zoom, scale) => {
      const { page, context } = await fixture.open('/');
      try {
        await showIn(page, 'dark', scale);
        await perform(page, 'showTimelineView');
        await page.locator('.tl-day-header').first().waitFor();
        for (let at = 2; at !== zoom; at += zoom > at ? 1 : -1) await perform(page, zoom > at ? 'timelineZoomIn' : 'timelineZoomOut');
        const width = [24, 32, 40, 52, 64][zoom]!;
        await page.waitForFunction(
          (w) => (document.querySelector('.tl-grid') as HTMLElement | null)?.style.getPropertyValue('--day-width') === `${w}px`,
          width,
        );
        await page.mouse.move(1279, 799);
        await page.evaluate(() => document.fonts.ready.then(() => undefined));
        const faults: LookFault[] = [];
        const labels = new Set<string>();
        for (let step = 0; ; step += 1) {
          const end = await page.evaluate((n) => {
            const scroll = document.querySelector('.tl-scroll')!;
            const corner = document.querySelector('.tl-corner')!.getBoundingClientRect();
            scroll.scrollLeft = n * 0.8 * (scroll.clientWidth - corner.width);
            return scroll.scrollLeft + scroll.clientWidth >= scroll.scrollWidth - 1;
          }, step);
          // Every day in sight has its header cell drawn.
          await page.waitForFunction(() => {
            const box = document.querySelector('.tl-scroll')!.getBoundingClientRect();
            const corner = document.querySelector('.tl-corner')!.getBoundingClientRect();
            const cells = [...document.querySelectorAll('.tl-day-header')].map((cell) => cell.getBoundingClientRect());
            for (let x = corner.right + 2; x < box.right - 12; x += 6) if (!cells.some((r) => r.left <= x && r.right >= x)) return false;
            return true;
          });
          faults.push(...(await lookFaults(page, '.tl-day-header')));
          for (const label of await page.locator('.tl-month-label').allTextContents()) labels.add(label);
          if (end) break;
        }
        expect(faults).toEqual([]);
        // The first day's label and a new month's label a day later were both looked at.
        expect([...labels].filter((label) => /\d{4}$/.test(label)).length).toBeGreaterThan(0);
        expect(labels.size).toBeGreaterThan(2);
      } finally {
        await context.close();
      }
    },
    60_000,
  );
});
