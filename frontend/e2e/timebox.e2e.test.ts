// The day planner driven with the pointer in Chromium, checked against the store of quillmore-http.
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import type { TimeBlock } from '../src/model/types';
import { usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

const fixture = usePageFixture(buildHarnessPage);

/**
 * Polls the store until `check` holds for the time blocks that `mine` picks (the tests of this
 * file share one store), or gives up after a few seconds.
 */
async function blocksEventually(mine: (block: TimeBlock) => boolean, check: (blocks: TimeBlock[]) => boolean): Promise<TimeBlock[]> {
  let blocks: TimeBlock[] = [];
  for (let i = 0; i < 50; i += 1) {
    blocks = ((await fixture.server.api('GET', '/data')).body.data.timeBlocks as TimeBlock[]).filter(mine);
    if (check(blocks)) return blocks;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`the store never reached the expected blocks: ${JSON.stringify(blocks)}`);
}

/** The planner with one task in its list, each slot's height measured from the drawn grid. */
async function openPlanner(title: string) {
  const { page } = await fixture.open('/');
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  await page.evaluate((text) => {
    window.quillmore!.ops.tasks.quickAdd(text);
    window.quillmore!.perform('showTimeboxView');
  }, title);
  const card = page.locator('.tb-task-card', { hasText: title });
  await card.waitFor();
  const grid = page.locator('.tb-schedule-grid');
  const box = (await grid.boundingBox())!;
  const slotHeight = box.height / (await page.locator('.tb-slot').count());
  const today = await page.evaluate(() => window.quillmore!.state().session.currentDay);
  const taskId = (await card.getAttribute('data-task-id'))!;
  /** A point inside the slot at grid `index`, relative to the grid. */
  const slotPoint = (index: number) => ({ x: 40, y: index * slotHeight + slotHeight / 2 });
  return { page, card, grid, slotHeight, slotPoint, today, taskId };
}

/** Presses a block's bottom handle and pulls it down by `dy` in small steps with the real pointer. */
async function pullBottomEdge(page: Page, block: Locator, dy: number) {
  const handle = (await block.locator('.tb-resize-handle:not(.tb-resize-handle-top)').boundingBox())!;
  const [x, y] = [handle.x + handle.width / 2, handle.y + handle.height / 2];
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let step = 1; step <= 4; step += 1) await page.mouse.move(x, y + (step * dy) / 4);
  await page.mouse.up();
}

const freeBlock = (b: TimeBlock) => !b.taskId;
const perform = (page: Page, name: 'undo' | 'deleteSelection') => page.evaluate((n) => window.quillmore!.perform(n), name);

describe('the day planner against the store', () => {
  it('plans a task by dragging it onto a slot, moves and resizes the block, and undoes both', async () => {
    const { page, card, grid, slotHeight, slotPoint, today, taskId } = await openPlanner('Write the report');
    // Grid index 2 is 10:00 AM with the default hours: slot 20.
    await card.dragTo(grid, { targetPosition: slotPoint(2) });
    const ofTask = (b: TimeBlock) => b.taskId === taskId;
    const [planned] = await blocksEventually(ofTask, (blocks) => blocks.length === 1);
    expect(planned).toMatchObject({ taskId, date: today, startSlot: 20, endSlot: 22, title: 'Write the report' });
    const block = page.locator(`.tb-block[data-task-id="${taskId}"]`);

    await block.dragTo(grid, { targetPosition: slotPoint(6) });
    await blocksEventually(ofTask, ([b]) => b!.startSlot === 24 && b!.endSlot === 26);

    await pullBottomEdge(page, block, 2 * slotHeight);
    await blocksEventually(ofTask, ([b]) => b!.startSlot === 24 && b!.endSlot === 28);

    await perform(page, 'undo');
    await blocksEventually(ofTask, ([b]) => b!.startSlot === 24 && b!.endSlot === 26);
    await perform(page, 'undo');
    const [back] = await blocksEventually(ofTask, ([b]) => b!.startSlot === 20 && b!.endSlot === 22);
    expect(back!.id).toBe(planned!.id);
    expect(await block.evaluate((el) => el.style.top)).toBe(`${2 * slotHeight}px`);
  }, 60_000);

  it('makes a free block on a double-click, renames and recolours it, deletes it and undoes the delete', async () => {
    const { page, grid, slotPoint } = await openPlanner('Plan the week');
    await grid.dblclick({ position: slotPoint(8) });
    const input = page.locator('.tb-timeblock-input');
    await input.waitFor();
    await input.fill('Lunch');
    await input.press('Enter');
    const [made] = await blocksEventually(freeBlock, (blocks) => blocks.length === 1 && blocks[0]!.title === 'Lunch');
    expect(made).toMatchObject({ startSlot: 26, endSlot: 28, color: '#5c6bc0' });
    expect(made!.taskId ?? '').toBe('');

    const free = page.locator('.tb-timeblock', { hasText: 'Lunch' });
    // The colour button shows while the pointer is over its block.
    await free.hover();
    await free.locator('.tb-timeblock-color').click();
    await blocksEventually(freeBlock, ([b]) => b!.color === '#66bb6a');

    await free.locator('.tb-timeblock-title').click();
    expect(await free.getAttribute('class')).toContain('tb-timeblock-selected');
    // Backspace reaches the planner through the window's key handler, which is built apart; the
    // action it runs is the one performed here.
    await perform(page, 'deleteSelection');
    await blocksEventually(freeBlock, (blocks) => blocks.length === 0);
    expect(await free.count()).toBe(0);
    await perform(page, 'undo');
    const [restored] = await blocksEventually(freeBlock, (blocks) => blocks.length === 1);
    expect(restored).toMatchObject({ id: made!.id, title: 'Lunch', color: '#66bb6a', startSlot: 26, endSlot: 28 });
  }, 60_000);

  it('deletes the selected free block with Backspace and brings it back with Ctrl+Z', async () => {
    const { page, grid, slotPoint } = await openPlanner('Keys');
    // Below the blocks the tests before this one left on the day (the store is the file's own).
    await grid.dblclick({ position: slotPoint(12) });
    await page.locator('.tb-timeblock-input').press('Enter');
    const made = (await blocksEventually(freeBlock, (blocks) => blocks.some((b) => b.startSlot === 30))).find((b) => b.startSlot === 30)!;
    const mine = (b: TimeBlock) => b.id === made.id;
    await page.locator(`.tb-timeblock[data-block-id="${made.id}"]`).click();
    await page.keyboard.press('Backspace');
    await blocksEventually(mine, (blocks) => blocks.length === 0);
    await page.keyboard.press('Control+z');
    const [restored] = await blocksEventually(mine, (blocks) => blocks.length === 1);
    expect(restored).toEqual(made);
  }, 60_000);

  it('ends a resize without the click that would open the task or select the free block', async () => {
    // An empty day, whatever the tests before this one planned on it.
    for (const block of (await fixture.server.api('GET', '/data')).body.data.timeBlocks as TimeBlock[])
      await fixture.server.api('DELETE', `/timeblocks/${block.id}`);
    const { page, card, grid, slotHeight, slotPoint, taskId } = await openPlanner('Resize quietly');
    await card.dragTo(grid, { targetPosition: slotPoint(2) });
    const ofTask = (b: TimeBlock) => b.taskId === taskId;
    await blocksEventually(ofTask, (blocks) => blocks.length === 1);
    await pullBottomEdge(page, page.locator(`.tb-block[data-task-id="${taskId}"]`), slotHeight);
    await blocksEventually(ofTask, ([b]) => b!.startSlot === 20 && b!.endSlot === 23);

    await grid.dblclick({ position: slotPoint(6) });
    await page.locator('.tb-timeblock-input').press('Enter');
    const [made] = await blocksEventually(freeBlock, (blocks) => blocks.length === 1);
    await pullBottomEdge(page, page.locator(`.tb-timeblock[data-block-id="${made!.id}"]`), slotHeight);
    await blocksEventually(freeBlock, ([b]) => b!.startSlot === 24 && b!.endSlot === 27);

    const after = await page.evaluate(() => {
      const { shown, timebox } = window.quillmore!.state();
      return { panel: shown.panel.type, selected: timebox.selectedFreeBlockId };
    });
    expect(after).toEqual({ panel: 'none', selected: null });
  }, 60_000);
});
