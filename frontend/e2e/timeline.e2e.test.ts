// The Timeline View driven with the mouse against the HTTP twin and its database.
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { PREFS_KEY } from '../src/prefs/prefs';
import { addDays, currentDay } from '../src/rules/days';
import { taskRecord, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

// The harness page exposes the actions: undo runs by name, as Ctrl+Z will once the page's key
// handler is in place.
const fixture = usePageFixture(buildHarnessPage);
const today = currentDay();
const DAY_PX = 40;

const areaId = '5e7a1c00-0000-4000-8000-00000000a001';
const garden = '5e7a1c00-0000-4000-8000-00000000b001';
const kitchen = '5e7a1c00-0000-4000-8000-00000000b002';
const ids = {
  move: '5e7a1c00-0000-4000-8000-00000000c001',
  stretch: '5e7a1c00-0000-4000-8000-00000000c002',
  lift: '5e7a1c00-0000-4000-8000-00000000c003',
  odd: '5e7a1c00-0000-4000-8000-00000000c004',
};

beforeAll(async () => {
  await fixture.server.api('POST', '/areas', { id: areaId, title: 'Home', color: 'teal', collapsed: false, sortOrder: 1 });
  await fixture.server.api('POST', '/projects', { id: garden, areaId, title: 'Garden', color: 'teal', sortOrder: 0, archived: false });
  await fixture.server.api('POST', '/projects', { id: kitchen, areaId, title: 'Kitchen', color: 'amber', sortOrder: 1, archived: false });
  const task = (id: string, projectId: string, title: string, dates: Record<string, unknown>, sortOrder: number) =>
    taskRecord(id, projectId, title, sortOrder, dates);
  for (const record of [
    task(ids.move, garden, 'Move me', { when: addDays(today, -1), deadline: addDays(today, 2) }, 0),
    task(ids.stretch, garden, 'Stretch me', { when: today, deadline: addDays(today, 1) }, 1),
    task(ids.lift, kitchen, 'Lift me', { when: addDays(today, 3) }, 0),
    task(ids.odd, kitchen, 'Vague', { deadline: 'next week' }, 1),
  ]) {
    expect((await fixture.server.api('POST', '/tasks', record)).status).toBe(200);
  }
});

async function storedTask(id: string): Promise<any> {
  return (await fixture.server.api('GET', '/data')).body.data.tasks.find((t: any) => t.id === id);
}

/** Polls the database until the task matches `fields`. */
async function storeHas(id: string, fields: Record<string, unknown>) {
  let last: unknown;
  for (let i = 0; i < 50; i += 1) {
    last = await storedTask(id);
    if (Object.entries(fields).every(([k, v]) => (last as any)?.[k] === v)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`task ${id} never reached ${JSON.stringify(fields)}: ${JSON.stringify(last)}`);
}

async function openTimeline() {
  const opened = await fixture.open('/');
  const { page } = opened;
  await page.setViewportSize({ width: 1400, height: 900 });
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  await page.getByTitle('Timeline View').click();
  await page.locator('.timeline-view').waitFor();
  return opened;
}

async function box(page: Page, selector: string) {
  const found = await page.locator(selector).first().boundingBox();
  if (!found) throw new Error(`${selector} is not shown`);
  return found;
}

/** Presses at (x, y), moves in small steps by (dx, dy) and releases. */
async function dragBy(page: Page, x: number, y: number, dx: number, dy: number) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  const steps = 8;
  for (let i = 1; i <= steps; i += 1) await page.mouse.move(x + (dx * i) / steps, y + (dy * i) / steps);
  await page.mouse.up();
}

const undo = (page: Page) => page.evaluate(() => window.quillmore!.perform('undo'));
const barOf = (id: string) => `.tl-block[data-task-id="${id}"]`;

describe('the Timeline View with a mouse', { timeout: 120_000 }, () => {
  it('moves a bar, stretches its right edge and drags it onto another project, undoing each', async () => {
    const { page, consoleErrors } = await openTimeline();

    const moving = await box(page, barOf(ids.move));
    await dragBy(page, moving.x + moving.width / 2, moving.y + moving.height / 2, 3 * DAY_PX, 2);
    await storeHas(ids.move, { when: addDays(today, 2), deadline: addDays(today, 5) });
    // The release ends the gesture: the click after it leaves the panel closed.
    expect(await page.evaluate(() => window.quillmore!.state().shown.panel.type)).toBe('none');
    await undo(page);
    await storeHas(ids.move, { when: addDays(today, -1), deadline: addDays(today, 2) });

    const stretching = await box(page, barOf(ids.stretch));
    await dragBy(page, stretching.x + stretching.width - 3, stretching.y + stretching.height / 2, 2 * DAY_PX, 0);
    await storeHas(ids.stretch, { when: today, deadline: addDays(today, 3) });
    await undo(page);
    await storeHas(ids.stretch, { when: today, deadline: addDays(today, 1) });

    const lifting = await box(page, barOf(ids.lift));
    const target = await box(page, `.tl-row-line[data-project-id="${garden}"]`);
    await dragBy(
      page,
      lifting.x + lifting.width / 2,
      lifting.y + lifting.height / 2,
      2,
      target.y + target.height / 2 - (lifting.y + lifting.height / 2),
    );
    await storeHas(ids.lift, { projectId: garden, when: addDays(today, 3) });
    await undo(page);
    await storeHas(ids.lift, { projectId: kitchen });

    expect(consoleErrors.filter((e) => !e.startsWith('Failed to load resource'))).toEqual([]);
  });

  it('zooms in and out to the limits', async () => {
    const { page } = await openTimeline();
    const dayWidth = () => page.locator('.tl-grid').evaluate((el) => (el as HTMLElement).style.getPropertyValue('--day-width'));
    const zoomIn = page.getByRole('button', { name: 'Zoom in' });
    const zoomOut = page.getByRole('button', { name: 'Zoom out' });
    expect(await dayWidth()).toBe('40px');
    await zoomIn.click();
    await zoomIn.click();
    expect(await dayWidth()).toBe('64px');
    expect(await zoomIn.isDisabled()).toBe(true);
    for (let i = 0; i < 4; i += 1) await zoomOut.click();
    expect(await dayWidth()).toBe('24px');
    expect(await zoomOut.isDisabled()).toBe(true);
    expect(await zoomIn.isDisabled()).toBe(false);
    const header = await box(page, '.tl-day-header');
    expect(Math.round(header.width)).toBe(24);
  });

  it('keeps a collapsed project across a reload', async () => {
    const { page } = await openTimeline();
    const gardenLabel = page.locator('.tl-label-project', { hasText: 'Garden' });
    await gardenLabel.click();
    await expect.poll(() => gardenLabel.locator('.tl-task-count').textContent()).toBe('2 tasks');
    await page.reload();
    await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
    await page.locator('.timeline-view').waitFor();
    const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? '{}').tlCollapsedProjects, PREFS_KEY);
    expect(stored).toEqual([garden]);
    expect(await page.evaluate(() => [...window.quillmore!.state().prefs.tlCollapsedProjects])).toEqual([garden]);
    expect(await page.locator('.tl-label-project', { hasText: 'Garden' }).locator('.collapse-arrow').textContent()).toBe('▶');
    expect(await page.locator(`.tl-label-task[data-task-id="${ids.move}"]`).count()).toBe(0);
    expect(await page.locator(`.tl-block-collapsed[data-task-id="${ids.move}"]`).count()).toBe(1);
    // A second click opens it again.
    await page.locator('.tl-label-project', { hasText: 'Garden' }).click();
    await page.locator(`.tl-label-task[data-task-id="${ids.move}"]`).waitFor();
  });

  it('keeps working with a deadline that is no day', async () => {
    const { page, consoleErrors } = await openTimeline();
    expect(await storedTask(ids.odd)).toMatchObject({ deadline: 'next week' });
    await page.locator(`.tl-label-task[data-task-id="${ids.odd}"]`).waitFor();
    expect(await page.locator(barOf(ids.odd)).count()).toBe(0);
    // The range stays the window around today: about three months, not years.
    expect(await page.locator('.tl-day-header').count()).toBeLessThan(100);
    const moving = await box(page, barOf(ids.move));
    await page.mouse.click(moving.x + moving.width / 2, moving.y + moving.height / 2);
    await expect.poll(() => page.evaluate(() => window.quillmore!.state().shown.panel)).toMatchObject({ type: 'task', mode: 'view', id: ids.move });
    expect(consoleErrors.filter((e) => !e.startsWith('Failed to load resource'))).toEqual([]);
  });
});
