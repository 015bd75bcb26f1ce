// Every view and overlay, in both themes, checked with axe-core in Chromium: no critical or
// serious violation, a name on every control the keyboard reaches, and a focus that shows.
// Colour contrast is measured and printed, not judged: the colours are the product's own.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { injectAxe, invisibleFocus, namelessControls, runAxe, type ContrastFailure } from './axe';
import { storeEventually, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

// The harness page runs actions by name, as the native menu's events do for About and the rest.
const fixture = usePageFixture(buildHarnessPage);

const themes = ['dark', 'light'] as const;
type Theme = (typeof themes)[number];

interface Surface {
  name: string;
  /** What the checks look at once the surface is open. */
  root: string;
  open: (page: Page) => Promise<void>;
}

const perform = (page: Page, name: string) => page.evaluate((action) => window.quillmore!.perform(action as never), name);
const openPanel = (page: Page, panel: object) => page.evaluate((p) => window.quillmore!.ops.panel.open(p as never), panel);
const card = (page: Page, title: string) => page.locator('.task-card', { has: page.locator('.card-title', { hasText: title }) });

async function openContextMenu(page: Page) {
  await card(page, 'Write the report').click({ button: 'right' });
  await page.locator('.context-menu').waitFor();
}

const surfaces: Surface[] = [
  {
    name: 'Task View with a checklist shown',
    root: '#root',
    open: async (page) => {
      await card(page, 'Write the report').locator('.card-checklist-toggle').click();
      await page.locator('.card-checklist-expanded').waitFor();
    },
  },
  {
    name: 'Task View grouped by area, one area folded, while searching',
    root: '#root',
    open: async (page) => {
      await page.evaluate(() => window.quillmore!.ops.prefs.set({ groupByArea: true }));
      // Folding is kept in the store, so a run before this one may have folded it already.
      const personal = page.locator('.area-group', { has: page.locator('.area-group-title', { hasText: 'Personal' }) });
      await personal.waitFor();
      if (!(await personal.evaluate((group) => group.classList.contains('area-group--collapsed'))))
        await personal.locator('.area-group-header').click();
      await page.locator('.area-group--collapsed').waitFor();
      await page.locator('.search-input').fill('e');
      await page.locator('.search-clear').waitFor();
    },
  },
  {
    name: 'Timeline View with a bar selected, its checklist shown and a project folded',
    root: '#root',
    open: async (page) => {
      await page.evaluate(() => {
        const { ops, state } = window.quillmore!;
        const errands = state().entities.projects.find((p) => p.title === 'Errands')!;
        ops.prefs.set({ tlCollapsedProjects: new Set([errands.id]) });
      });
      await perform(page, 'showTimelineView');
      const bar = page.locator('.tl-block', { hasText: 'Write the report' });
      await bar.click();
      await bar.locator('.tl-block-checklist').click();
      await page.locator('.tl-block-checklist-items').waitFor();
      await page.locator('.tl-block-collapsed').first().waitFor();
    },
  },
  {
    name: 'Timebox View with a free block selected',
    root: '#root',
    open: async (page) => {
      await perform(page, 'showTimeboxView');
      await page.locator('.tb-timeblock', { hasText: 'Lunch' }).click();
      await page.locator('.tb-timeblock-selected').waitFor();
    },
  },
  {
    name: 'Timebox View renaming a free block',
    root: '#root',
    open: async (page) => {
      await perform(page, 'showTimeboxView');
      await page.locator('.tb-timeblock-title', { hasText: 'Lunch' }).dblclick();
      await page.locator('.tb-timeblock-input').waitFor();
    },
  },
  {
    name: 'task detail',
    root: '.detail-panel',
    open: (page) =>
      card(page, 'Write the report')
        .click()
        .then(() => page.locator('.task-detail').waitFor()),
  },
  {
    name: 'task editor',
    root: '.detail-panel',
    open: async (page) => {
      await card(page, 'Write the report').click();
      await page.locator('.detail-panel').getByRole('button', { name: 'Edit' }).click();
      await page.locator('.td-title-input').waitFor();
    },
  },
  {
    name: 'task editor changing a checklist item',
    root: '.detail-panel',
    open: async (page) => {
      await card(page, 'Write the report').click();
      await page.locator('.detail-panel').getByRole('button', { name: 'Edit' }).click();
      await page.locator('.td-checklist-text', { hasText: 'Draft the summary' }).click();
      await page.locator('.td-checklist-edit-input').waitFor();
    },
  },
  { name: 'new task', root: '.detail-panel', open: (page) => perform(page, 'newTask').then(() => page.locator('.td-title-input').waitFor()) },
  { name: 'new area', root: '.detail-panel', open: (page) => page.locator('.add-area-btn').click() },
  {
    name: 'area editor',
    root: '.detail-panel',
    open: (page) => page.locator('.sidebar-area-title', { hasText: 'Work' }).locator('.gear-btn').click(),
  },
  { name: 'new project', root: '.detail-panel', open: (page) => page.locator('.add-project-btn').first().click() },
  { name: 'project view', root: '.detail-panel', open: (page) => openPanel(page, { type: 'project', mode: 'view', id: 'project-tasks' }) },
  { name: 'project editor', root: '.detail-panel', open: (page) => openPanel(page, { type: 'project', mode: 'edit', id: 'project-tasks' }) },
  {
    name: 'tag manager with a tag chosen',
    root: '.detail-panel',
    open: async (page) => {
      await page.locator('.nav-gear').click();
      await page.locator('.tags-chip-label', { hasText: 'urgent' }).click();
      await page.locator('.tags-editor-row').waitFor();
    },
  },
  ...(['Task View', 'Timeline View', 'Timebox View', 'Appearance'] as const).map((tab): Surface => ({
    name: `settings, ${tab} tab`,
    root: '.detail-panel',
    open: async (page) => {
      await page.locator('.topbar-gear').click();
      await page.locator('.settings-tabs').getByRole('tab', { name: tab }).click();
    },
  })),
  { name: 'focus settings', root: '.detail-panel', open: (page) => page.locator('.sidebar-title-row .gear-btn').first().click() },
  { name: 'context menu', root: '.context-menu', open: openContextMenu },
  {
    name: 'context menu with its projects',
    root: '.context-menu',
    open: async (page) => {
      await openContextMenu(page);
      await page.locator('.context-menu-submenu').hover();
      await page.locator('.context-submenu').waitFor();
    },
  },
  {
    name: 'delete confirmation',
    root: '.confirm-overlay',
    open: async (page) => {
      await openContextMenu(page);
      await page.locator('.context-menu').getByText('Delete').click();
      await page.locator('.confirm-dialog').waitFor();
    },
  },
  {
    name: 'save or discard confirmation',
    root: '.confirm-overlay',
    open: async (page) => {
      await page.locator('.topbar-gear').click();
      await page.locator('.settings-tabs').getByRole('tab', { name: 'Appearance' }).click();
      await page.locator('.scale-slider').fill('1.2');
      await page.locator('.detail-panel').getByRole('button', { name: 'Cancel' }).click();
      await page.locator('.confirm-dialog').waitFor();
    },
  },
  {
    name: 'CSV import',
    root: '.confirm-overlay',
    open: async (page) => {
      const chooser = page.waitForEvent('filechooser');
      await perform(page, 'importCsv');
      await (await chooser).setFiles({ name: 'plan.csv', mimeType: 'text/csv', buffer: Buffer.from('Title,Notes\nPaint fence,Two coats\n') });
      await page.locator('.csv-import-modal').waitFor();
    },
  },
  { name: 'About', root: '.confirm-overlay', open: (page) => perform(page, 'showAbout').then(() => page.locator('.about-modal').waitFor()) },
  {
    name: 'keyboard shortcuts',
    root: '.confirm-overlay',
    open: (page) => perform(page, 'toggleShortcuts').then(() => page.locator('.shortcuts-modal').waitFor()),
  },
  {
    name: 'notice',
    root: '.toast-container',
    open: async (page) => {
      await page.evaluate(() => window.quillmore!.ops.notices.show('Sync failed'));
      // Its contrast is measured once it has faded in.
      await page.locator('.toast').evaluate((toast) => Promise.all(toast.getAnimations().map((a) => a.finished)));
    },
  },
];

const contrastSeen: (ContrastFailure & { theme: Theme; surface: string })[] = [];

async function setTheme(page: Page, theme: Theme) {
  await page.evaluate((t) => window.quillmore!.ops.prefs.set({ theme: t }), theme);
  await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme);
}

async function audit(page: Page, root: string, theme: Theme, surface: string) {
  await page.locator(root).first().waitFor();
  const { blocking, contrast } = await runAxe(page, root);
  contrastSeen.push(...contrast.map((c) => ({ ...c, theme, surface })));
  return { blocking, nameless: await namelessControls(page, root), focusNotShown: await invisibleFocus(page, root) };
}

const clean = { blocking: [], nameless: [], focusNotShown: [] };

/** The local day `n` days from today, as the page writes days. */
function day(n: number): string {
  const date = new Date();
  date.setDate(date.getDate() + n);
  return `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, '0')}-${String(date.getDate()).padStart(2, '0')}`;
}

describe('the first-run question', () => {
  it.each(themes)('passes in the %s theme', async (theme) => {
    const { page, context } = await fixture.open('/', 'keep');
    try {
      await page.locator('.first-run-dialog').waitFor();
      await setTheme(page, theme);
      expect(await audit(page, '.first-run-dialog', theme, 'first-run question')).toEqual(clean);
    } finally {
      await context.close();
    }
  });
});

/**
 * The sample data, and tasks in every state with tags, notes, a checklist and a missed deadline,
 * so that every kind of card, bar, block and mark is drawn.
 */
async function installSampleLikeData() {
  const { page, context } = await fixture.open('/', 'keep');
  await page.getByRole('button', { name: 'Yes, show me around' }).click();
  await storeEventually(fixture.server, (d) => (d.tasks.length === 6 && d.timeBlocks.length === 5 ? true : undefined));
  // The page shows the sample once the store has answered its reload; a task created before then
  // names a project the page does not hold yet, and is not made.
  await page.waitForFunction(() => window.quillmore!.state().entities.projects.some((p) => p.id === 'project-goals'));
  const extra = [
    {
      title: 'Write the report',
      projectId: 'project-tasks',
      status: 'in_progress',
      when: day(-3),
      deadline: day(3),
      notes: 'Figures from the last quarter.',
      tags: ['urgent', 'design', 'software', 'hardware', 'marketing'],
      checklist: [
        { id: 'report-1', text: 'Gather figures', done: true },
        { id: 'report-2', text: 'Draft the summary', done: false },
      ],
    },
    { title: 'Waiting on a reply', projectId: 'project-tasks', status: 'paused', when: 'Today', deadline: day(2), tags: ['design'] },
    { title: 'Missed the deadline', projectId: 'project-tasks', when: day(-4), deadline: day(-1) },
    { title: 'Sent the invoices', projectId: 'project-goals', status: 'completed', when: day(-1), deadline: day(1) },
    { title: 'Dropped idea', projectId: 'project-inbox', status: 'cancelled' },
  ];
  for (const task of extra) await page.evaluate((t) => window.quillmore!.ops.tasks.create(t as never), task);
  // A second project in the first area, for the timeline to fold while the Task View folds the other area.
  await page.evaluate(
    ([when, deadline]) => {
      const { ops, state } = window.quillmore!;
      ops.projects.save({ title: 'Errands', areaId: 'area-work', color: 'amber' });
      const errands = state().entities.projects.find((p) => p.title === 'Errands')!;
      ops.tasks.create({ title: 'Post the parcel', projectId: errands.id, when, deadline });
    },
    [day(-1), day(2)],
  );
  await storeEventually(fixture.server, (d) => (d.tasks.length === 12 ? true : undefined));
  await context.close();
}

describe('with sample-like data', () => {
  beforeAll(installSampleLikeData);

  describe('views and overlays', () => {
    const cases = surfaces.flatMap((surface) => themes.map((theme) => [surface.name, theme, surface] as const));

    it.each(cases)('%s passes in the %s theme', async (_name, theme, surface) => {
      const { page, context } = await fixture.open('/');
      try {
        await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
        await card(page, 'Write the report').waitFor();
        await setTheme(page, theme);
        // Before opening: a notice goes after four seconds, which a busy machine may spend on this.
        await injectAxe(page);
        await surface.open(page);
        expect(await audit(page, surface.root, theme, surface.name)).toEqual(clean);
      } finally {
        await context.close();
      }
    });
  });

  describe('native controls follow the theme', () => {
    // [theme preference, system appearance, colour scheme of the controls, who draws a check box]
    // WebKitGTK fills an unticked native box white in either scheme: the dark theme draws its own.
    const table = [
      ['dark', 'light', 'dark', 'page'],
      ['light', 'dark', 'light', 'engine'],
      ['auto', 'dark', 'dark', 'page'],
      ['auto', 'light', 'light', 'engine'],
    ] as const;

    it.each(table)('theme %s on a %s system draws date fields and check boxes %s', async (theme, system, scheme, boxDrawnBy) => {
      const { page, context } = await fixture.open('/');
      try {
        await page.emulateMedia({ colorScheme: system });
        await page.evaluate((t) => window.quillmore!.ops.prefs.set({ theme: t }), theme);
        await card(page, 'Write the report').click();
        await page.locator('.detail-panel').getByRole('button', { name: 'Edit' }).click();
        await page.locator('.td-checklist-item input[type=checkbox]').first().waitFor();
        const shown = await page.evaluate(() => {
          const style = (selector: string) => getComputedStyle(document.querySelector(selector)!);
          const box = style('.td-checklist-item input[type=checkbox]:not(:checked)');
          const ticked = style('.td-checklist-item input[type=checkbox]:checked');
          // The theme's input colours, as the browser resolves them.
          const swatch = document.body.appendChild(document.createElement('div'));
          swatch.style.cssText = 'background: var(--bg-input); color: var(--orange)';
          const theme = { input: getComputedStyle(swatch).backgroundColor, orange: getComputedStyle(swatch).color };
          swatch.remove();
          return {
            schemes: [style('input[type=date]').colorScheme, box.colorScheme],
            boxDrawnBy: box.appearance === 'none' ? 'page' : 'engine',
            colours: box.appearance === 'none' ? [box.backgroundColor === theme.input, ticked.backgroundColor === theme.orange] : [],
          };
        });
        expect(shown).toEqual({ schemes: [scheme, scheme], boxDrawnBy, colours: boxDrawnBy === 'page' ? [true, true] : [] });
      } finally {
        await context.close();
      }
    });
  });
});

/** The last two steps of axe's selector, without positions and attributes: where, not which one. */
function shortSelector(selector: string): string {
  const steps = selector.replace(/:nth-child\(\d+\)|\[[^\]]*\]/g, '').split(/\s*>\s*|\s+/);
  return steps.slice(-2).filter(Boolean).join(' > ');
}

afterAll(() => {
  // One line per colour pair and theme, with where it was seen.
  const pairs = new Map<string, { theme: Theme; foreground: string; background: string; ratio: number; expected: number; where: Set<string> }>();
  for (const c of contrastSeen) {
    const key = `${c.theme} ${c.foreground} ${c.background}`;
    const pair = pairs.get(key) ?? { ...c, where: new Set<string>() };
    pair.where.add(shortSelector(c.selector));
    pairs.set(key, pair);
  }
  const lines = [...pairs.values()]
    .sort((a, b) => a.theme.localeCompare(b.theme) || a.ratio - b.ratio)
    .map((p) => `${p.theme}\t${p.foreground} on ${p.background}\t${p.ratio}:1 (needs ${p.expected}:1)\t${[...p.where].join(', ')}`);
  console.log(`Colour contrast below WCAG AA, ${lines.length} pairs:\n${lines.join('\n')}`);
});
