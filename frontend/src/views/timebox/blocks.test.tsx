import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetSystemLocale, setSystemLocale } from '../../rules/days';
import type { TimeBlock } from '../../model/types';
import { makeBlock, makeProject, makeTask } from '../../testing/fixtures';
import { drag } from '../dnd/dragState';
import { TimeboxView, type TimeboxViewProps } from './TimeboxView';
import { SLOT_HEIGHT, TODAY, transfer, viewProps } from '../../testing/timeboxView';

beforeEach(() => setSystemLocale('en-US'));
afterEach(() => {
  cleanup();
  resetSystemLocale();
});

const freeEl = () => document.querySelector<HTMLElement>('.tb-timeblock')!;
const taskEl = () => document.querySelector<HTMLElement>('.tb-block')!;
const lunch = makeBlock({ id: 'lunch', title: 'Lunch', startSlot: 24, endSlot: 26, color: '#66bb6a' });
const project = makeProject({ id: 'p1', title: 'Launch', color: 'violet' });
const task = makeTask({ id: 't1', projectId: 'p1', title: 'Write', deadline: '2026-03-01', notes: 'draft', tags: ['urgent'] });
const taskBlock = (startSlot: number, endSlot: number): TimeBlock =>
  makeBlock({ id: 'tb1', title: 'old title', taskId: 't1', date: TODAY, startSlot, endSlot, color: '#000000' });
const withTask = (block: TimeBlock, more: Partial<TimeboxViewProps> = {}) => viewProps({ projects: [project], taskBlocks: [{ block, task }], more });

describe('free blocks', () => {
  it.each<[string, TimeBlock, boolean, string]>([
    ['two slots', lunch, false, 'tb-timeblock'],
    ['one slot, selected', { ...lunch, endSlot: 25 }, true, 'tb-timeblock tb-timeblock-short tb-timeblock-selected'],
  ])('%s', (_name, block, selected, className) => {
    render(<TimeboxView {...viewProps({ freeBlocks: [block], more: { selectedFreeBlockId: selected ? block.id : null } })} />);
    expect(freeEl().className).toBe(className);
    expect([freeEl().style.top, freeEl().style.borderLeft]).toEqual([`${6 * SLOT_HEIGHT}px`, '3px dotted rgb(102, 187, 106)']);
    expect(freeEl().querySelector('.tb-timeblock-title')?.textContent).toBe('Lunch');
  });

  it('has hover help on itself and its buttons', () => {
    const props = viewProps({ freeBlocks: [lunch] });
    render(<TimeboxView {...props} />);
    expect(vi.mocked(props.hoverProps).mock.calls).toEqual(
      expect.arrayContaining([
        ['Lunch', '12:00 PM – 1:00 PM\nDouble-click to rename. Drag to move.'],
        ['Cycle Color', 'Click to cycle through time block colors.'],
        ['Delete Block', 'Remove this time block.'],
      ]),
    );
  });

  it('selects, recolours, deletes and drags by its id; buttons do not select', () => {
    const props = viewProps({ freeBlocks: [lunch] });
    render(<TimeboxView {...props} />);
    const f = props.freeBlockCallbacks;
    fireEvent.click(freeEl().querySelector('.tb-timeblock-color')!);
    fireEvent.click(freeEl().querySelector('.tb-block-remove')!);
    expect(f.onSelect).not.toHaveBeenCalled();
    fireEvent.click(freeEl());
    fireEvent.doubleClick(freeEl().querySelector('.tb-timeblock-title')!);
    const dataTransfer = transfer();
    fireEvent.dragStart(freeEl(), { dataTransfer });
    expect([f.onCycleColor, f.onDelete, f.onSelect, f.onStartRename, f.onDragStart].map((fn) => vi.mocked(fn).mock.calls)).toEqual([
      [['lunch']],
      [['lunch']],
      [['lunch']],
      [['lunch']],
      [['lunch']],
    ]);
    expect(dataTransfer.data).toEqual({ 'text/plain': 'lunch' });
    expect(props.gridCallbacks.onCreateFreeBlock).not.toHaveBeenCalled();
  });

  it.each<[string, (input: HTMLInputElement) => void]>([
    ['Enter', (input) => fireEvent.keyDown(input, { key: 'Enter' })],
    ['leaving the field', (input) => fireEvent.blur(input)],
  ])('renames once with %s', (_name, commit) => {
    const props = viewProps({ freeBlocks: [lunch], more: { editingFreeBlockId: 'lunch' } });
    render(<TimeboxView {...props} />);
    const input = freeEl().querySelector<HTMLInputElement>('.tb-timeblock-input')!;
    expect(document.activeElement).toBe(input);
    expect([input.selectionStart, input.selectionEnd]).toEqual([0, 5]);
    fireEvent.change(input, { target: { value: 'Long lunch' } });
    commit(input);
    fireEvent.blur(input);
    expect(props.freeBlockCallbacks.onRename).toHaveBeenCalledTimes(1);
    expect(props.freeBlockCallbacks.onRename).toHaveBeenCalledWith('lunch', 'Long lunch');
  });
});

describe('task blocks', () => {
  it.each<[string, TimeBlock, string, boolean]>([
    ['one slot: short, no meta line', taskBlock(20, 21), 'tb-block tb-block-short', false],
    ['two slots: 80 pixels, with the meta line', taskBlock(20, 22), 'tb-block', true],
  ])('%s', (_name, block, className, meta) => {
    render(<TimeboxView {...withTask(block)} />);
    expect(taskEl().className).toBe(className);
    expect(taskEl().dataset.taskId).toBe('t1');
    expect(taskEl().style.borderLeft).toBe('3px solid rgb(176, 124, 255)');
    expect(taskEl().querySelector('.tb-block-title')?.textContent).toBe('Write*');
    expect(taskEl().querySelector('.tb-block-meta')?.textContent ?? null).toBe(meta ? '10:00 AM – 11:00 AMLaunchDue Mar 1urgent' : null);
    if (meta) expect(taskEl().querySelector('.tb-meta-overdue')?.textContent).toBe('Due Mar 1');
  });

  it('opens its task, leaves the schedule by its block id and names itself in the hover help', () => {
    const props = withTask(taskBlock(20, 22), { selectedTaskId: 't1' });
    render(<TimeboxView {...props} />);
    expect(taskEl().classList.contains('task-selected')).toBe(true);
    fireEvent.click(taskEl().querySelector('.tb-block-remove')!);
    expect(props.taskBlockCallbacks.onUnschedule).toHaveBeenCalledWith('tb1');
    expect(props.taskBlockCallbacks.onOpenTask).not.toHaveBeenCalled();
    fireEvent.click(taskEl());
    expect(props.taskBlockCallbacks.onOpenTask).toHaveBeenCalledWith('t1');
    const dataTransfer = transfer();
    fireEvent.dragStart(taskEl(), { dataTransfer });
    expect(dataTransfer.data).toEqual({ 'text/plain': 't1' });
    expect(props.taskBlockCallbacks.onDragStart).toHaveBeenCalledWith('tb1', 't1');
    fireEvent.mouseEnter(taskEl());
    expect(vi.mocked(props.hoverProps).mock.calls).toEqual(
      expect.arrayContaining([
        ['Write', '10:00 AM – 11:00 AM\nOverdue: Mar 1\nNotes: draft', ['urgent']],
        ['Remove', 'Remove this task from the schedule.'],
      ]),
    );
  });

  it('takes a dragged tag as a drop target, and leaves other drags to the grid', () => {
    const props = withTask(taskBlock(20, 22));
    drag.tag = null;
    render(<TimeboxView {...props} />);
    fireEvent.dragOver(taskEl(), { dataTransfer: transfer() });
    expect(taskEl().classList.contains('tag-drop-target')).toBe(false);
    expect(props.gridCallbacks.onSlotDragOver).toHaveBeenCalledTimes(1);
    drag.tag = 'design';
    expect(fireEvent.dragOver(taskEl(), { dataTransfer: transfer() })).toBe(false);
    expect(taskEl().classList.contains('tag-drop-target')).toBe(true);
    expect(props.gridCallbacks.onSlotDragOver).toHaveBeenCalledTimes(1);
    fireEvent.dragLeave(taskEl());
    expect(taskEl().classList.contains('tag-drop-target')).toBe(false);
    fireEvent.drop(taskEl(), { dataTransfer: transfer() });
    expect(props.taskBlockCallbacks.onTagDrop).toHaveBeenCalledWith('t1', 'design');
  });
});

describe('resize handles', () => {
  it.each<[string, () => TimeboxViewProps, string, 'free' | 'task', [string, string]]>([
    ['free block', () => viewProps({ freeBlocks: [lunch] }), 'lunch', 'free', ['Resize time block', 'Resize time block top']],
    ['task block', () => withTask(taskBlock(20, 22)), 'tb1', 'task', ['Resize timebox bottom', 'Resize timebox top']],
  ])('of a %s report whole slots of travel until release', (_name, make, id, kind, labels) => {
    const props = make();
    render(<TimeboxView {...props} />);
    const callbacks = kind === 'free' ? props.freeBlockCallbacks : props.taskBlockCallbacks;
    const [bottom, top] = labels.map((label) => document.querySelector<HTMLElement>(`[aria-label="${label}"]`)!);
    expect([bottom!.className, top!.className, bottom!.getAttribute('role')]).toEqual([
      'tb-resize-handle',
      'tb-resize-handle tb-resize-handle-top',
      'separator',
    ]);
    const mouseDown = fireEvent.mouseDown(bottom!);
    expect(mouseDown).toBe(false);
    fireEvent.pointerDown(top!, { clientY: 100, pointerId: 1 });
    fireEvent.pointerMove(top!, { clientY: 110 });
    fireEvent.pointerMove(top!, { clientY: 125 });
    fireEvent.pointerMove(top!, { clientY: 135 });
    fireEvent.pointerMove(top!, { clientY: 20 });
    fireEvent.pointerUp(top!, { clientY: 20 });
    fireEvent.pointerMove(top!, { clientY: 300 });
    expect(callbacks.onResizeStart).toHaveBeenCalledWith(id, 'top');
    expect(vi.mocked(callbacks.onResizeSteps).mock.calls).toEqual([
      [id, 1],
      [id, -2],
    ]);
    expect(callbacks.onResizeEnd).toHaveBeenCalledWith(id);
    expect(props.gridCallbacks.onEmptyRelease).not.toHaveBeenCalled();
  });
});

describe('the hover pane over a moved block', () => {
  /** The hover pane as the page keeps it: the last text set, or none. */
  const pane = () => {
    let shown: string | null = null;
    const hoverProps = vi.fn((title: string, body: string) => ({
      onMouseEnter: () => void (shown = `${title} | ${body.split('\n')[0]}`),
      onMouseLeave: () => void (shown = null),
    }));
    return { hoverProps, shown: () => shown };
  };

  it.each<[string, (at: number) => TimeboxViewProps, () => HTMLElement, string[]]>([
    [
      'free block',
      (at) => viewProps({ freeBlocks: [{ ...lunch, startSlot: at, endSlot: at + 2 }] }),
      freeEl,
      ['Lunch | 12:00 PM – 1:00 PM', 'Lunch | 1:00 PM – 2:00 PM'],
    ],
    ['task block', (at) => withTask(taskBlock(at, at + 2)), taskEl, ['Write | 12:00 PM – 1:00 PM', 'Write | 1:00 PM – 2:00 PM']],
  ])('of a %s shows its new times, and a block the pointer left is not shown again', (_name, make, element, texts) => {
    const { hoverProps, shown } = pane();
    const view = render(<TimeboxView {...make(24)} hoverProps={hoverProps} />);
    fireEvent.mouseEnter(element());
    expect(shown()).toBe(texts[0]);
    view.rerender(<TimeboxView {...make(26)} hoverProps={hoverProps} />);
    expect(shown()).toBe(texts[1]);
    fireEvent.mouseLeave(element());
    view.rerender(<TimeboxView {...make(24)} hoverProps={hoverProps} />);
    expect(shown()).toBeNull();
  });
});

describe('a click on an edge', () => {
  it.each<[string, TimeBlock]>([
    ['one-slot', { ...lunch, endSlot: 25 }],
    ['two-slot', lunch],
  ])('of a %s free block that travels no slot selects it; one after a resize does not', async (_name, block) => {
    // A guard an earlier resize left lasts until its event turn ends.
    await new Promise((resolve) => setTimeout(resolve, 0));
    const props = viewProps({ freeBlocks: [block] });
    render(<TimeboxView {...props} />);
    const edge = document.querySelector<HTMLElement>('[aria-label="Resize time block"]')!;
    const press = (travel: number) => {
      fireEvent.pointerDown(edge, { clientY: 100, pointerId: 1 });
      if (travel) fireEvent.pointerMove(edge, { clientY: 100 + travel });
      fireEvent.pointerUp(edge, { clientY: 100 + travel });
      fireEvent.click(edge);
    };
    press(4);
    expect(props.freeBlockCallbacks.onSelect).toHaveBeenCalledWith(block.id);
    vi.mocked(props.freeBlockCallbacks.onSelect).mockClear();
    press(SLOT_HEIGHT);
    expect(props.freeBlockCallbacks.onSelect).not.toHaveBeenCalled();
    await new Promise((resolve) => setTimeout(resolve, 0));
    press(0);
    expect(props.freeBlockCallbacks.onSelect).toHaveBeenCalledWith(block.id);
  });
});

describe('drawing while something is dragged', () => {
  const blocks = [lunch, makeBlock({ id: 'coffee', title: 'Coffee', startSlot: 30, endSlot: 31 })];
  const tasks = Array.from({ length: 5 }, (_, i) => makeTask({ id: `t${i}`, projectId: 'p1', title: `Task ${i}` }));

  it('draws again only the block whose slots changed, not the other blocks or the list', () => {
    const props = { ...withTask(taskBlock(20, 22)), freeBlocks: blocks, tasks };
    const view = render(<TimeboxView {...props} />);
    const hover = vi.mocked(props.hoverProps);
    const drawnTitles = () => [...new Set(hover.mock.calls.map((call) => call[0]))];

    hover.mockClear();
    const longerLunch = [{ ...lunch, endSlot: 27 }, blocks[1]!];
    view.rerender(<TimeboxView {...props} freeBlocks={longerLunch} dropIndex={3} />);
    expect(drawnTitles()).toEqual(['Lunch', 'Cycle Color', 'Delete Block']);

    hover.mockClear();
    const resized = { block: taskBlock(20, 23), task };
    view.rerender(<TimeboxView {...props} freeBlocks={longerLunch} taskBlocks={[resized]} dropIndex={4} />);
    // A task block builds its own hover text only on mouse enter; its remove button's is drawn.
    expect(drawnTitles()).toEqual(['Remove']);
  });
});
