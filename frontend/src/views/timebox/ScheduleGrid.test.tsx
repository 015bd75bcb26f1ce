import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { makeBlock } from '../../testing/fixtures';
import { dropPreview } from '../../rules/timebox/drops';
import { gridOf } from '../../rules/timebox/slots';
import { timeboxSummary } from '../../rules/timebox/summary';
import { TimeboxView } from './TimeboxView';
import { fireGridDrag, SLOT_HEIGHT, transfer, viewProps } from '../../testing/timeboxView';

afterEach(cleanup);

const gridEl = () => document.querySelector<HTMLElement>('.tb-schedule-grid')!;
const slots = () => [...document.querySelectorAll<HTMLElement>('.tb-slot')];
// jsdom lays nothing out: the grid's top is 0, so a pointer's y is its offset into the grid.
const atIndex = (index: number) => ({ clientY: index * SLOT_HEIGHT + 5 });
const drag = (
  kind: 'dragOver' | 'drop' | 'dragLeave',
  clientY: number,
  dataTransfer: ReturnType<typeof transfer>,
  relatedTarget: Element | null = null,
) => fireGridDrag(gridEl(), kind, clientY, dataTransfer, relatedTarget);

describe('schedule grid', () => {
  it('draws a row per slot, hour rows labelled, noon and the drop target marked', () => {
    render(<TimeboxView {...viewProps({ more: { dropIndex: 4 } })} />);
    expect(gridEl().style.height).toBe(`${18 * SLOT_HEIGHT}px`);
    expect(slots()).toHaveLength(18);
    expect(slots()[0]!.className).toBe('tb-slot tb-slot-hour');
    expect(slots()[1]!.className).toBe('tb-slot');
    expect(slots()[4]!.className).toBe('tb-slot tb-slot-hour tb-slot-drop-target');
    expect(slots()[6]!.className).toBe('tb-slot tb-slot-hour tb-slot-noon');
    expect([...document.querySelectorAll('.tb-time-label')].map((l) => l.textContent)).toEqual([
      '9:00 AM',
      '10:00 AM',
      '11:00 AM',
      '12:00 PM',
      '1:00 PM',
      '2:00 PM',
      '3:00 PM',
      '4:00 PM',
      '5:00 PM',
    ]);
  });

  it('routes double-clicks, drags and drops by the slot under the pointer', () => {
    const props = viewProps({});
    render(<TimeboxView {...props} />);
    fireEvent.doubleClick(gridEl(), atIndex(3));
    expect(props.gridCallbacks.onCreateFreeBlock).toHaveBeenCalledWith(3);
    const dataTransfer = transfer();
    const over = drag('dragOver', atIndex(7).clientY, dataTransfer);
    expect(props.gridCallbacks.onSlotDragOver).toHaveBeenCalledWith(7);
    expect(over).toBe(false);
    expect(dataTransfer.dropEffect).toBe('move');
    drag('drop', atIndex(40).clientY, dataTransfer);
    expect(props.gridCallbacks.onSlotDrop).toHaveBeenCalledWith(17);
    drag('dragLeave', 0, dataTransfer, document.body);
    expect(props.gridCallbacks.onSlotDragLeave).toHaveBeenCalledTimes(1);
    drag('dragLeave', 0, dataTransfer, slots()[2]!);
    expect(props.gridCallbacks.onSlotDragLeave).toHaveBeenCalledTimes(1);
  });

  it('refuses the drop where the owner does not take it, as while a tag is dragged', () => {
    const props = viewProps({});
    props.gridCallbacks.onSlotDragOver = vi.fn(() => false);
    render(<TimeboxView {...props} />);
    expect(drag('dragOver', atIndex(2).clientY, transfer())).toBe(true);
  });

  it('sets the hover help to the slot under the pointer, but not over a block', () => {
    const props = viewProps({ freeBlocks: [makeBlock({ id: 'f', title: 'Lunch', startSlot: 24, endSlot: 26 })] });
    render(<TimeboxView {...props} />);
    const hover = vi.mocked(props.hoverProps);
    hover.mockClear();
    fireEvent.mouseMove(gridEl(), atIndex(1));
    fireEvent.mouseMove(gridEl(), { clientY: SLOT_HEIGHT + 30 });
    expect(hover.mock.calls).toEqual([
      [
        '9:30 AM',
        'Drag a task from the sidebar to schedule it here.\n\nDouble-click to block out time for non-todo items like lunch or coffee breaks.',
      ],
    ]);
    hover.mockClear();
    fireEvent.mouseMove(document.querySelector('.tb-timeblock')!, atIndex(6));
    expect(hover).not.toHaveBeenCalled();
  });

  it('takes a release on the empty grid, but not on blocks, buttons or during a block drag', () => {
    const props = viewProps({ freeBlocks: [makeBlock({ id: 'f', startSlot: 24, endSlot: 26 })] });
    render(<TimeboxView {...props} />);
    fireEvent.pointerUp(document.querySelector('.tb-timeblock')!);
    fireEvent.pointerUp(document.querySelector('.tb-block-remove')!);
    expect(props.gridCallbacks.onEmptyRelease).not.toHaveBeenCalled();
    fireEvent.pointerUp(slots()[1]!);
    expect(props.gridCallbacks.onEmptyRelease).toHaveBeenCalledTimes(1);
    props.gridCallbacks.blockDragActive = () => true;
    cleanup();
    render(<TimeboxView {...props} />);
    fireEvent.pointerUp(slots()[1]!);
    expect(props.gridCallbacks.onEmptyRelease).toHaveBeenCalledTimes(1);
  });
});

describe('drop preview, now line and summary', () => {
  it('draws the preview at its index with its label', () => {
    const grid = gridOf(9, 17);
    const preview = dropPreview([], grid, 6, { kind: 'task', taskId: 't' });
    render(<TimeboxView {...viewProps({ more: { preview } })} />);
    const box = document.querySelector<HTMLElement>('.tb-drop-preview')!;
    expect([box.style.top, box.style.height, box.textContent]).toEqual([`${6 * SLOT_HEIGHT}px`, `${2 * SLOT_HEIGHT}px`, '12:00 PM – 1:00 PM']);
  });

  it.each<[number, string | null]>([
    [8 * 60 + 59, null],
    [17 * 60 + 30, `${17 * SLOT_HEIGHT}px`],
  ])('at minute %s the now line is at %s', (nowMinute, top) => {
    render(<TimeboxView {...viewProps({ more: { nowMinute } })} />);
    const line = document.querySelector<HTMLElement>('.tb-now-line');
    expect(line?.style.top ?? null).toBe(top);
    if (line) expect(line.querySelector('.tb-now-dot')).not.toBeNull();
  });

  it.each<[string, number, string, string, string]>([
    ['nothing planned', 0, '0 of 4 tasks · 0h planned · 9.0h free', '0%', 'tb-summary-fill'],
    ['the day double-booked', 20, '1 of 4 tasks · 10.0h planned · 0h free', '100%', 'tb-summary-fill tb-summary-over'],
  ])('summary bar with %s', (_name, slotsPlanned, text, width, fillClass) => {
    const grid = gridOf(9, 17);
    const blocks = slotsPlanned ? [makeBlock({ id: 'a', startSlot: 18, endSlot: 36 }), makeBlock({ id: 'b', startSlot: 18, endSlot: 20 })] : [];
    render(<TimeboxView {...viewProps({ more: { summary: timeboxSummary(4, slotsPlanned ? 1 : 0, blocks, grid) } })} />);
    expect(document.querySelector('.tb-summary-text')?.textContent).toBe(text);
    const fill = document.querySelector<HTMLElement>('.tb-summary-progress > div')!;
    expect([fill.style.width, fill.className]).toEqual([width, fillClass]);
  });
});

describe('the view around the grid', () => {
  it('writes out today in the header and sizes the list', () => {
    const props = viewProps({ more: { sidebarWidth: 320 } });
    render(<TimeboxView {...props} />);
    expect(document.querySelector('.tb-schedule-header')?.textContent).toBe('Wednesday, March 4, 2026');
    const sidebar = document.querySelector<HTMLElement>('.tb-sidebar')!;
    expect([sidebar.style.width, sidebar.style.minWidth]).toEqual(['320px', '320px']);
    const handle = document.querySelector<HTMLElement>('.tb-sidebar-resize')!;
    expect([handle.className, handle.getAttribute('role'), handle.getAttribute('aria-label')]).toEqual([
      'resize-handle tb-sidebar-resize',
      'separator',
      'Resize timebox sidebar',
    ]);
    fireEvent.mouseDown(handle);
    fireEvent.doubleClick(handle);
    expect(props.onSidebarResizeStart).toHaveBeenCalledTimes(1);
    expect(props.onSidebarResizeReset).toHaveBeenCalledTimes(1);
  });
});
