import { act, cleanup, fireEvent } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { currentDay } from '../../rules/days';
import { makeBlock, makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';
import { fireGridDrag, transfer } from '../../testing/timeboxView';

// Until the schedule area is measured slots are 48 pixels high; jsdom puts the grid's top at 0.
const SLOT = 48;
const grid = () => document.querySelector<HTMLElement>('.tb-schedule-grid')!;
const summary = () => document.querySelector('.tb-summary-bar')!.textContent;

async function openPlanner(
  tasks = [makeTask({ id: 't1', projectId: INBOX_PROJECT_ID, title: 'Write' })],
  timeBlocks = [makeBlock({ id: 'lunch', title: 'Lunch', startSlot: 24, endSlot: 26 })],
) {
  const app = await renderApp({ tasks, timeBlocks });
  act(() => void app.perform('showTimeboxView'));
  return app;
}

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the Timebox View on the page', () => {
  it('is the main view for the timebox key, drawn from the store', async () => {
    await openPlanner();
    expect(document.querySelector('.timebox-view')).not.toBeNull();
    expect(document.querySelectorAll('.tb-task-card')).toHaveLength(1);
    expect(document.querySelector('.tb-timeblock-title')!.textContent).toBe('Lunch');
    expect(summary()).toContain('0 of 1 tasks · 1.0h planned · 8.0h free');
  });

  it('plans a task dragged from the list onto a slot, and the drop mark follows the drag', async () => {
    const app = await openPlanner();
    const card = document.querySelector('.tb-task-card')!;
    fireEvent.dragStart(card, { dataTransfer: transfer() });
    expect(card.classList.contains('task-dragging')).toBe(true);
    fireGridDrag(grid(), 'dragOver', 2 * SLOT + 5, transfer());
    expect(grid().querySelectorAll('.tb-slot')[2]!.classList.contains('tb-slot-drop-target')).toBe(true);
    expect(document.querySelector('.tb-drop-preview')!.textContent).toBe('10:00 AM – 11:00 AM');
    fireGridDrag(grid(), 'drop', 2 * SLOT + 5, transfer());
    fireEvent.dragEnd(card);
    expect(card.classList.contains('task-dragging')).toBe(false);
    expect(document.querySelector('.tb-block[data-task-id="t1"]')).not.toBeNull();
    expect(document.querySelector('.tb-drop-preview')).toBeNull();
    expect(app.changes()).toEqual([['createTimeBlock', expect.objectContaining({ taskId: 't1', date: currentDay(), startSlot: 20, endSlot: 22 })]]);
    expect(summary()).toContain('1 of 1 tasks · 2.0h planned');
  });

  it('selects a free block on a click and clears the selection on a release on the empty grid', async () => {
    const app = await openPlanner();
    const lunch = () => document.querySelector('.tb-timeblock')!;
    fireEvent.click(lunch());
    expect(lunch().classList.contains('tb-timeblock-selected')).toBe(true);
    fireEvent.pointerUp(grid(), { clientY: 10 });
    expect(lunch().classList.contains('tb-timeblock-selected')).toBe(false);
    expect(app.state().timebox.selectedFreeBlockId).toBeNull();
  });

  it('clears a selected free block with Escape and deletes it with Backspace, as one undoable change', async () => {
    const app = await openPlanner();
    const lunch = () => document.querySelector('.tb-timeblock');
    fireEvent.click(lunch()!);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(app.state().timebox.selectedFreeBlockId).toBeNull();
    expect(lunch()).not.toBeNull();
    fireEvent.click(lunch()!);
    fireEvent.keyDown(window, { key: 'Backspace' });
    expect(lunch()).toBeNull();
    expect(app.changes()).toEqual([['deleteTimeBlock', 'lunch']]);
    fireEvent.keyDown(window, { key: 'z', ctrlKey: true });
    expect(lunch()).not.toBeNull();
  });

  it('opens the task context menu from a list card and takes a tag dragged from the sidebar', async () => {
    const app = await renderApp(
      {
        tasks: [makeTask({ id: 't1', projectId: INBOX_PROJECT_ID, title: 'Write' })],
        tagDefinitions: [{ id: 'g1', label: 'urgent', color: '#ff0000', sortOrder: 0 }],
      },
      { tagFilterCollapsed: false },
    );
    act(() => void app.perform('showTimeboxView'));
    const card = document.querySelector('.tb-task-card')!;
    fireEvent.contextMenu(card, { clientX: 30, clientY: 40 });
    expect(app.state().shown.contextMenu).toEqual({ x: 30, y: 40, taskId: 't1' });
    const tagRow = document.querySelector('[data-tag="urgent"]')!;
    fireEvent.dragStart(tagRow, { dataTransfer: transfer() });
    fireEvent.dragOver(card, { dataTransfer: transfer() });
    fireEvent.drop(card, { dataTransfer: transfer() });
    expect(app.state().entities.tasks[0]!.tags).toEqual(['urgent']);
  });

  it('moves the now line every minute while shown, and no more once another view is shown', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'] });
    vi.setSystemTime(new Date(2026, 2, 4, 10, 0));
    const app = await openPlanner();
    const top = () => document.querySelector<HTMLElement>('.tb-now-line')?.style.top;
    expect(top()).toBe(`${2 * SLOT}px`);
    act(() => void vi.advanceTimersByTime(30 * 60_000));
    expect(top()).toBe(`${3 * SLOT}px`);
    act(() => void app.perform('showTaskView'));
    act(() => void vi.advanceTimersByTime(30 * 60_000));
    expect(app.state().timebox.nowMinute).toBe(10 * 60 + 30);
  });
});
