import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { bar, label, renderTimeline, today } from '../../testing/timelineView';

afterEach(cleanup);

const areas = [makeArea({ id: 'a1', title: 'Home', color: 'cobalt' })];
const projects = [
  makeProject({ id: 'p1', areaId: 'a1', title: 'Garden', color: 'teal' }),
  makeProject({ id: 'p2', areaId: 'a1', title: 'House', color: 'amber', sortOrder: 1 }),
];
const tasks = [
  makeTask({ id: 'inbox', projectId: INBOX_PROJECT_ID, title: 'Call' }),
  makeTask({ id: 'range', projectId: 'p1', title: 'Dig beds', when: '2026-03-10', deadline: '2026-03-16', sortOrder: 0 }),
  makeTask({ id: 'one', projectId: 'p1', title: 'Sow', deadline: '2026-03-18', sortOrder: 1, tags: ['urgent'] }),
  makeTask({ id: 'odd', projectId: 'p2', title: 'Someday maybe', when: 'Someday', deadline: 'next week' }),
];
const fixture = { areas, projects, tasks };
const columnOf = (el: Element | null) => (el as HTMLElement | null)?.style.gridColumn;

describe('timeline grid', () => {
  it('draws a header cell per day with month labels, weekend and today marks', () => {
    const { view, props } = renderTimeline(fixture);
    const cells = view.container.querySelectorAll('.tl-day-header');
    expect(cells).toHaveLength(props.range.days.length);
    expect(cells[0]?.textContent).toBe('JAN 2026SUN18');
    const todayCell = view.container.querySelector('.tl-day-header.tl-today');
    expect(todayCell?.className).toBe('tl-day-header tl-today tl-weekend');
    expect(todayCell?.querySelector('.tl-today-num')?.textContent).toBe('15');
    expect([...view.container.querySelectorAll('.tl-month-label')].map((el) => el.textContent)).toEqual(['JAN 2026', 'FEB', 'MAR', 'APR']);
    expect(view.container.querySelector('.tl-grid')?.getAttribute('style')).toContain('grid-template-columns: 380px repeat(87, 40px)');
  });

  it('shades each weekend day through every row and draws the today line only when today is listed', () => {
    const { view, props, rerender } = renderTimeline(fixture);
    const weekends = props.range.days.filter((d) => d.weekday === 0 || d.weekday === 6).length;
    const overlays = view.container.querySelectorAll<HTMLElement>('.tl-weekend-overlay');
    expect(overlays).toHaveLength(weekends);
    // Down through every run of rows: the rows here are one run.
    expect(overlays[0]?.style.gridRow).toBe('2 / 3');
    const todayColumn = (props.range.indexOf.get(today) ?? NaN) + 2;
    expect(columnOf(view.container.querySelector('.tl-playhead'))).toBe(String(todayColumn));
    rerender({ today: '2030-01-01' });
    expect(view.container.querySelector('.tl-playhead')).toBeNull();
  });

  it('zooms within the steps, with its hover help', () => {
    const { handlers, hovers, rerender } = renderTimeline(fixture);
    fireEvent.click(screen.getByLabelText('Zoom in'));
    fireEvent.click(screen.getByLabelText('Zoom out'));
    expect(handlers.zoom.mock.calls).toEqual([['in'], ['out']]);
    rerender({ zoom: 0 });
    expect((screen.getByLabelText('Zoom out') as HTMLButtonElement).disabled).toBe(true);
    rerender({ zoom: 4 });
    expect((screen.getByLabelText('Zoom in') as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByLabelText('Zoom out') as HTMLButtonElement).disabled).toBe(false);
    fireEvent.mouseEnter(document.querySelector('.tl-zoom')!);
    expect(hovers).toEqual([['Timeline Zoom', 'Adjust the day column width.\nUse + and - to zoom in and out.']]);
  });

  it('places the label resize handle 3 pixels inside the labels and reports its gestures', () => {
    const { handlers } = renderTimeline({ ...fixture, props: { labelWidth: 250 } });
    const handle = screen.getByRole('separator', { name: 'Resize timeline labels' });
    expect(handle.style.left).toBe('247px');
    fireEvent.mouseDown(handle, { clientX: 250 });
    expect(handlers.startLabelResize.mock.calls[0]?.[1]).toBe(250);
    fireEvent.doubleClick(handle);
    expect(handlers.resetLabelWidth).toHaveBeenCalledTimes(1);
    expect(document.querySelector<HTMLElement>('.tl-scrollbar-cover')?.style.width).toBe('250px');
  });

  it('scrolls today a third into view when the scroll key changes, not when zooming', () => {
    const { view, props, rerender } = renderTimeline(fixture);
    const box = view.container.querySelector<HTMLElement>('.tl-scroll')!;
    const index = props.range.indexOf.get(today) ?? NaN;
    expect(box.scrollLeft).toBe(index * 40);
    box.scrollLeft = 5;
    rerender({ zoom: 4 });
    expect(box.scrollLeft).toBe(5);
    rerender({ zoom: 4, scrollKey: 'timeline:today' });
    expect(box.scrollLeft).toBe(index * 64);
  });
});

describe('timeline rows', () => {
  it('lists labels with their arrows and counts, and a row line or area shading per row', () => {
    const { view } = renderTimeline({ ...fixture, collapsed: ['p2'] });
    const labels = [...view.container.querySelectorAll('.tl-label')].map((el) => [el.className, el.textContent]);
    expect(labels).toEqual([
      ['tl-label tl-label-inbox', '▼Inbox'],
      ['tl-label tl-label-task', 'Call'],
      ['tl-label tl-label-area', '▼Home'],
      ['tl-label tl-label-project', '▼Garden'],
      ['tl-label tl-label-task', 'Dig beds'],
      ['tl-label tl-label-task', 'Sow'],
      ['tl-label tl-label-project', '▶House1 task'],
    ]);
    // Each row's place in its run, here the first.
    const lines = [...view.container.querySelectorAll<HTMLElement>('.tl-row-line')].map((el) => [el.dataset.projectId, el.style.gridRow]);
    expect(lines).toEqual([
      [INBOX_PROJECT_ID, '1'],
      [INBOX_PROJECT_ID, '2'],
      ['p1', '4'],
      ['p1', '5'],
      ['p1', '6'],
      ['p2', '7'],
    ]);
    expect(view.container.querySelector<HTMLElement>('.tl-area-bg')?.style.gridRow).toBe('3');
    expect(view.container.querySelector<HTMLElement>('.tl-label-area')?.style.borderLeft).toBe('3px solid rgb(108, 139, 255)');
  });

  it('reports label clicks, drops and drags; task labels show their hover text', () => {
    const { view, handlers, hovers } = renderTimeline(fixture);
    fireEvent.click(screen.getByText('Inbox'));
    fireEvent.click(screen.getByText('Home'));
    fireEvent.click(screen.getByText('Garden'));
    fireEvent.click(label('range')!);
    expect(handlers.labelClick.mock.calls.map(([action]) => action)).toEqual([
      { kind: 'toggle-area', areaId: 'area-inbox' },
      { kind: 'toggle-area', areaId: 'a1' },
      { kind: 'toggle-project', projectId: 'p1' },
      { kind: 'open-task', taskId: 'range' },
    ]);
    expect(handlers.taskDrop.mock.calls.filter(([target]) => target === 'label').map(([, id]) => id)).toEqual([INBOX_PROJECT_ID, 'p1', 'p2']);
    fireEvent.dragStart(label('one')!);
    expect(handlers.taskDragStart.mock.calls[0]?.[1]).toBe('one');
    fireEvent.contextMenu(label('one')!);
    expect(handlers.taskContextMenu.mock.calls[0]?.[1]).toBe('one');
    fireEvent.mouseEnter(label('one')!);
    expect(hovers.at(-1)).toEqual(['Sow', 'Deadline: Mar 18']);
    expect(view.container.querySelector('.tl-label-task .strikethrough')).toBeNull();
  });

  it('draws mini bars in a collapsed project row, whose clicks stay off the grid', () => {
    const { view, handlers } = renderTimeline({ ...fixture, collapsed: ['p1'], props: { selectedTaskId: 'one' } });
    const minis = [...view.container.querySelectorAll<HTMLElement>('.tl-block-collapsed')];
    expect(minis.map((m) => [m.dataset.taskId, m.className, m.style.gridRow])).toEqual([
      ['range', 'tl-block tl-block-collapsed', '4'],
      ['one', 'tl-block tl-block-collapsed task-selected', '4'],
    ]);
    let reached = false;
    const outside = () => (reached = true);
    document.addEventListener('click', outside);
    fireEvent.click(minis[0]!);
    document.removeEventListener('click', outside);
    expect(handlers.barClick).toHaveBeenCalledWith('range');
    expect(reached).toBe(false);
    fireEvent.dragStart(minis[1]!);
    expect(handlers.taskDragStart.mock.calls[0]?.[1]).toBe('one');
  });
});

describe('timeline bars', () => {
  it('runs between the two dates with the width class of its days, and no bar without a listed date', () => {
    const { props } = renderTimeline(fixture);
    const col = (day: string) => (props.range.indexOf.get(day) ?? NaN) + 2;
    expect(columnOf(bar('range'))).toBe(`${col('2026-03-10')} / ${col('2026-03-16') + 1}`);
    expect(bar('range')?.className).toBe('tl-block');
    expect(bar('one')?.className).toBe('tl-block tl-block-tiny');
    expect(bar('odd')).toBeNull();
    expect(bar('inbox')).toBeNull();
    expect(bar('one')?.style.borderColor).toBe('rgb(64, 224, 207)');
  });

  it('reports a press on the bar and on each edge apart, and clicks and hover', () => {
    const { handlers, hovers } = renderTimeline(fixture);
    const block = bar('range')!;
    fireEvent.mouseDown(block.querySelector('.tl-block-edge-left')!, { button: 0 });
    fireEvent.mouseDown(block.querySelector('.tl-block-edge-right')!, { button: 0 });
    fireEvent.mouseDown(block, { button: 2 });
    fireEvent.mouseDown(block, { button: 0 });
    expect(handlers.edgeMouseDown.mock.calls.map(([, task, edge, span]) => [task.id, edge, span.end - span.start])).toEqual([
      ['range', 'left', 7],
      ['range', 'right', 7],
    ]);
    expect(handlers.barMouseDown.mock.calls.map(([, task]) => task.id)).toEqual(['range']);
    fireEvent.click(block);
    expect(handlers.barClick).toHaveBeenCalledWith('range');
    fireEvent.mouseEnter(block);
    expect(hovers.at(-1)).toEqual(['Dig beds', 'When: Mar 10\nDeadline: Mar 16']);
  });

  it('shows marks and the meta line by the display options', () => {
    const busy = makeTask({
      id: 'busy',
      projectId: 'p1',
      title: 'Busy',
      status: 'paused',
      notes: 'n',
      when: '2026-03-01',
      deadline: '2026-03-05',
      tags: ['urgent', 'b', 'c'],
      checklist: [{ id: 'c1', text: 'Seeds', done: true }],
    });
    const { rerender, props } = renderTimeline({ ...fixture, tasks: [busy] });
    const parts = () =>
      [...bar('busy')!.querySelectorAll('.tl-block-meta > *, .card-pause-icon, .card-notes-indicator, .card-active-dot')].map((el) => [
        el.className,
        el.textContent,
      ]);
    expect(parts()).toEqual([
      ['card-pause-icon tl-block-pause-icon', ''],
      ['card-notes-indicator tl-block-notes-indicator', '*'],
      ['tl-block-overdue', '!'],
      ['tag-badge tl-block-tag', 'urgent'],
      ['tag-badge tl-block-tag', 'b'],
      ['tag-badge tl-block-tag tag-badge-more', '+1'],
      ['tl-block-checklist', '▶ 1/1'],
    ]);
    rerender({
      display: { ...props.display, showDueDate: true, showWhenDate: true, showTags: false, showStatusLabel: false, showNotesIndicator: false },
    });
    expect(parts()).toEqual([
      ['tl-block-date', 'Overdue Mar 5'],
      ['tl-block-date', 'When Mar 1'],
      ['tl-block-checklist', '▶ 1/1'],
    ]);
  });

  it('expands the checklist from its counter without opening the task, and ticks items', () => {
    const task = makeTask({ id: 'list', projectId: 'p1', when: '2026-03-10', checklist: [{ id: 'c1', text: 'Seeds', done: false }] });
    const { handlers, hovers, rerender } = renderTimeline({ ...fixture, tasks: [task] });
    const counter = bar('list')!.querySelector('.tl-block-checklist')!;
    fireEvent.mouseEnter(counter);
    expect(hovers.at(-1)).toEqual(['Checklist', '0/1 items. Click to expand.']);
    fireEvent.click(counter);
    expect(handlers.toggleChecklistExpansion).toHaveBeenCalledWith('list');
    expect(handlers.barClick).not.toHaveBeenCalled();
    expect(bar('list')!.querySelector('.tl-block-checklist-items')).toBeNull();
    rerender({ checklistExpansion: new Set(['list']) });
    expect(bar('list')!.querySelector('.tl-check-arrow')?.textContent).toBe('▼');
    const item = bar('list')!.querySelector('.tl-check-item')!;
    fireEvent.mouseDown(item);
    fireEvent.click(item.querySelector('input')!);
    expect(handlers.toggleChecklistItem).toHaveBeenCalledWith('list', 'c1');
    expect(handlers.barMouseDown).not.toHaveBeenCalled();
    expect(handlers.barClick).not.toHaveBeenCalled();
  });

  it('follows its preview while a gesture holds it, and comes back after', () => {
    const { props } = renderTimeline(fixture);
    const drawn = columnOf(bar('one'));
    const start = Number(drawn?.split(' / ')[0]);
    act(() => props.previews.set('one', { start: start - 1, end: start + 2, dx: 0, dy: 0, lifted: false }));
    // Kept in its columns, shifted and sized over three days.
    expect(columnOf(bar('one'))).toBe(drawn);
    expect(bar('one')?.className).toBe('tl-block tl-block-medium');
    expect(bar('one')?.style.width).toBe('calc(3 * var(--day-width) - 4px)');
    expect(bar('one')?.style.transform).toBe('translate(calc(-1 * var(--day-width) + 0px), 0px)');
    act(() => props.previews.set('one', { start, end: start + 1, dx: 0, dy: -30, lifted: true }));
    expect(bar('one')?.className).toBe('tl-block task-dragging tl-block-tiny');
    expect(bar('one')?.style.transform).toBe('translate(0px, -30px)');
    expect(bar('one')?.style.opacity).toBe('0.7');
    expect(bar('one')?.style.width).toBe('');
    act(() => props.previews.set('one', undefined));
    expect(bar('one')?.style.transform).toBe('');
    expect(bar('one')?.style.opacity).toBe('');
  });
});
