import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { useMemo, useRef, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Task, TaskPatch } from '../../model/types';
import * as bars from '../../rules/timeline/bars';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import type { TimelineHandlers } from './handlers';
import { bar, recordingHandlers, timelineProps } from '../../testing/timelineView';
import { TimelineView } from './TimelineView';
import { useBarGestures } from './useBarGestures';

vi.mock('../../rules/timeline/bars', async (importOriginal) => {
  const original = await importOriginal<typeof import('../../rules/timeline/bars')>();
  return { ...original, barMeta: vi.fn(original.barMeta) };
});

afterEach(cleanup);

const areas = [makeArea({ id: 'a1' })];
const projects = [makeProject({ id: 'p1', areaId: 'a1' }), makeProject({ id: 'p2', areaId: 'a1', sortOrder: 1 })];
const ROW_HEIGHT = 44;

/** The view with the gestures wired to a local task list, as the page will wire them to the store. */
function Harness({
  initial,
  record,
}: {
  initial: Task[];
  record: { changes: [string, TaskPatch][]; guards: number; dragged: (string | undefined)[] };
}) {
  const [tasks, setTasks] = useState(initial);
  const latest = useRef(tasks);
  latest.current = tasks;
  const base = useMemo(() => recordingHandlers().handlers, []);
  const previewsProps = useMemo(() => timelineProps({ areas, projects, tasks: initial }, base), [base, initial]);
  const gestures = useBarGestures({
    previews: previewsProps.previews,
    dayWidth: () => 40,
    today: () => previewsProps.today,
    taskById: (id) => latest.current.find((t) => t.id === id),
    changeTask: (id, patch) => {
      record.changes.push([id, patch]);
      setTasks((list) => list.map((t) => (t.id === id ? ({ ...t, ...patch } as Task) : t)));
    },
    setClickGuard: () => void (record.guards += 1),
    setDraggedTask: (id) => void record.dragged.push(id),
    refreshHover: () => {},
  });
  const handlers = useMemo<TimelineHandlers>(() => ({ ...base, ...gestures }), [base, gestures]);
  const props = timelineProps({ areas, projects, tasks }, handlers);
  return <TimelineView {...props} previews={previewsProps.previews} range={previewsProps.range} />;
}

function setup(tasks: Task[]) {
  const record = { changes: [] as [string, TaskPatch][], guards: 0, dragged: [] as (string | undefined)[] };
  const view = render(<Harness initial={tasks} record={record} />);
  // jsdom lays nothing out: each row line stands at its grid row.
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
    const row = Number(this.style.gridRow) || 0;
    return { top: row * ROW_HEIGHT, bottom: (row + 1) * ROW_HEIGHT, left: 0, right: 0, width: 0, height: ROW_HEIGHT, x: 0, y: 0, toJSON: () => ({}) };
  });
  // The release comes where the last move left the pointer, as a real one does.
  let at = { clientX: 0, clientY: 0 };
  const moveTo = (x: number, y: number) => {
    at = { clientX: x, clientY: y };
    act(() => void fireEvent.mouseMove(document, at));
  };
  const release = () => act(() => void fireEvent.mouseUp(document, at));
  return { view, record, moveTo, release };
}

const body = () => [...document.body.classList];

describe('bar gestures', () => {
  const range = () => makeTask({ id: 'range', projectId: 'p1', when: '2026-03-10', deadline: '2026-03-12' });

  it('moves both dates by whole days, shows the move while it runs, and guards the click after', () => {
    const { record, moveTo, release } = setup([range()]);
    const before = bar('range')!.style.gridColumn;
    fireEvent.mouseDown(bar('range')!, { button: 0, clientX: 100, clientY: 100 });
    moveTo(103, 101);
    expect(body()).toEqual([]);
    moveTo(104, 100);
    expect(body()).toEqual(['tl-dragging']);
    moveTo(181, 104);
    // Shown shifted by two days; the columns stay until the task itself changes.
    expect(bar('range')!.style.transform).toBe('translate(80px, 0px)');
    expect(bar('range')!.style.gridColumn).toBe(before);
    release();
    const [start, end] = before.split(' / ').map(Number);
    expect(bar('range')!.style.transform).toBe('');
    expect(record.changes).toEqual([['range', { when: '2026-03-12', deadline: '2026-03-14' }]]);
    expect(record.guards).toBe(1);
    expect(body()).toEqual([]);
    expect(bar('range')!.style.gridColumn).toBe(`${start! + 2} / ${end! + 2}`);
    moveTo(400, 100);
    expect(bar('range')!.style.gridColumn).toBe(`${start! + 2} / ${end! + 2}`);
  });

  it('a press that moves 3 pixels sends nothing and leaves the click to open the task', () => {
    const { record, moveTo, release } = setup([range()]);
    fireEvent.mouseDown(bar('range')!, { button: 0, clientX: 100, clientY: 100 });
    moveTo(103, 97);
    release();
    expect(record).toEqual({ changes: [], guards: 0, dragged: [] });
  });

  it('drags a bar first more up or down onto another project row, marking the line under the pointer', () => {
    const { view, record, moveTo, release } = setup([range()]);
    const target = view.container.querySelector<HTMLElement>('.tl-row-line[data-project-id="p2"]')!;
    const y = Number(target.style.gridRow) * ROW_HEIGHT + 10;
    fireEvent.mouseDown(bar('range')!, { button: 0, clientX: 100, clientY: 100 });
    moveTo(102, 106);
    expect(body()).toEqual(['task-drag-running']);
    moveTo(300, y);
    expect(target.classList.contains('tl-row-drop-target')).toBe(true);
    expect(bar('range')!.className).toContain('task-dragging');
    expect(bar('range')!.style.transform).toBe(`translate(0px, ${y - 100}px)`);
    release();
    expect(record).toEqual({ changes: [['range', { projectId: 'p2' }]], guards: 1, dragged: ['range', undefined] });
    expect(document.querySelector('.tl-row-drop-target')).toBeNull();
    expect(body()).toEqual([]);
  });

  it('pulls the right edge to write one date, and never lets the left edge cross the other', () => {
    const { record, moveTo, release } = setup([range()]);
    fireEvent.mouseDown(bar('range')!.querySelector('.tl-block-edge-right')!, { button: 0, clientX: 100, clientY: 100 });
    moveTo(102, 100);
    expect(body()).toEqual([]);
    moveTo(180, 100);
    expect(body()).toEqual(['tl-resizing']);
    release();
    fireEvent.mouseDown(bar('range')!.querySelector('.tl-block-edge-left')!, { button: 0, clientX: 100, clientY: 100 });
    moveTo(100 + 6 * 40, 100);
    release();
    expect(record.changes).toEqual([['range', { deadline: '2026-03-14' }]]);
    expect(record.guards).toBe(2);
  });

  it('draws only the dragged bar again while the pointer moves', () => {
    const many = Array.from({ length: 30 }, (_, i) => makeTask({ id: `t${i}`, projectId: 'p1', when: '2026-03-10', sortOrder: i }));
    const { moveTo, release } = setup(many);
    const meta = vi.mocked(bars.barMeta);
    meta.mockClear();
    fireEvent.mouseDown(bar('t7')!, { button: 0, clientX: 100, clientY: 100 });
    for (let x = 104; x < 300; x += 7) moveTo(x, 100);
    expect(meta.mock.calls.length).toBeGreaterThan(0);
    expect(new Set(meta.mock.calls.map(([task]) => task.id))).toEqual(new Set(['t7']));
    release();
  });
});
