import { describe, expect, it } from 'vitest';
import { makeTask } from '../../testing/fixtures';
import { barSpan } from './bars';
import {
  barDragShift,
  dayOffset,
  dragAxis,
  moveBarDrag,
  moveEdgeResize,
  releaseBarDrag,
  releaseEdgeResize,
  resizeFrame,
  rowLineAt,
  startBarDrag,
  startEdgeResize,
  type Edge,
} from './barDrag';
import { timelineDays } from './dayRange';

const today = '2026-03-15';
const W = 40;
const { indexOf } = timelineDays([], today);
const col = (day: string) => (indexOf.get(day) ?? NaN) + 2;
const spanOf = (task: { when?: string; deadline?: string }) => {
  const span = barSpan(task, indexOf, today);
  if (!span) throw new Error('the fixture task has no bar');
  return span;
};

describe('pointer travel', () => {
  it.each([
    [0, 0],
    [19, 0],
    [20, 1],
    [59, 1],
    [60, 2],
    [-19, 0],
    [-20, 0],
    [-21, -1],
    [-60, -1],
    [-61, -2],
  ])('%i px is %i days at 40 px a day', (dx, days) => {
    expect(Object.is(dayOffset(dx, W), days)).toBe(true);
  });

  it.each([
    [3, 3, undefined],
    [-3, 0, undefined],
    [4, 0, 'horizontal'],
    [0, -4, 'vertical'],
    [5, 5, 'horizontal'],
    [5, -6, 'vertical'],
  ])('(%i, %i) commits to %j', (dx, dy, axis) => {
    expect(dragAxis(dx, dy)).toBe(axis);
  });
});

describe('bar drag', () => {
  /** Presses at (100, 100), moves through the points and releases over `target`. */
  const drag = (task: ReturnType<typeof makeTask>, points: [number, number][], target?: string) => {
    let state = startBarDrag(task.id, 100, 100, spanOf(task));
    for (const [x, y] of points) state = moveBarDrag(state, x, y, W);
    return { state, release: releaseBarDrag(state, task, today, target) };
  };

  it.each([
    ['both dates move together', { when: '2026-03-10', deadline: '2026-03-12' }, 180, { when: '2026-03-12', deadline: '2026-03-14' }],
    ['a reversed pair keeps its order', { when: '2026-03-12', deadline: '2026-03-10' }, 60, { when: '2026-03-11', deadline: '2026-03-09' }],
    ['Today becomes a day', { when: 'Today' }, 140, { when: '2026-03-16' }],
    ['only a deadline, to the left', { deadline: '2026-03-20' }, 20, { deadline: '2026-03-18' }],
    ['a deadline that is not a day stays', { when: '2026-03-10', deadline: 'next week' }, 180, { when: '2026-03-12' }],
    ['across the clock change', { when: '2026-03-28', deadline: '2026-03-29' }, 140, { when: '2026-03-29', deadline: '2026-03-30' }],
  ])('%s', (_name, dates, x, patch) => {
    const { release } = drag(makeTask(dates), [
      [105, 101],
      [x, 103],
    ]);
    expect(release).toEqual({ patch, clickGuard: true });
  });

  it.each([
    [
      'along by whole days',
      [
        [104, 100],
        [170, 90],
      ],
      { dx: 80, dy: 0 },
    ],
    [
      'up or down by the pointer',
      [
        [101, 96],
        [170, 60],
      ],
      { dx: 0, dy: -40 },
    ],
    ['not before the threshold', [[102, 97]], { dx: 0, dy: 0 }],
  ] as const)('shows the bar shifted %s while it runs', (_name, points, shift) => {
    const task = makeTask({ when: '2026-03-10', deadline: '2026-03-12' });
    expect(
      barDragShift(
        drag(
          task,
          points.map(([x, y]) => [x, y]),
        ).state,
        W,
      ),
    ).toEqual(shift);
  });

  it.each([
    ['a 3-pixel press opens the task', [[103, 102]], undefined, { patch: undefined, clickGuard: false }],
    [
      'a drag back to where it began sends nothing',
      [
        [140, 100],
        [110, 100],
      ],
      undefined,
      { patch: undefined, clickGuard: true },
    ],
    [
      'first more vertical: the project changes',
      [
        [101, 105],
        [300, 160],
      ],
      'p2',
      { patch: { projectId: 'p2' }, clickGuard: true },
    ],
    ['released over its own project', [[100, 110]], 'p1', { patch: undefined, clickGuard: true }],
    ['released over no row line', [[100, 110]], undefined, { patch: undefined, clickGuard: true }],
    [
      'first sideways, then down: still a move',
      [
        [110, 100],
        [180, 400],
      ],
      'p2',
      { patch: { when: '2026-03-12' }, clickGuard: true },
    ],
  ] as const)('%s', (_name, points, target, expected) => {
    const task = makeTask({ projectId: 'p1', when: '2026-03-10' });
    expect(
      drag(
        task,
        points.map(([x, y]) => [x, y]),
        target,
      ).release,
    ).toEqual(expected);
  });

  it('keeps the same state while nothing changes, so a move that changes nothing draws nothing', () => {
    const task = makeTask({ when: '2026-03-10' });
    const moving = moveBarDrag(startBarDrag(task.id, 0, 0, spanOf(task)), 30, 0, W);
    expect(moveBarDrag(moving, 45, 3, W)).toBe(moving);
    const pending = startBarDrag(task.id, 0, 0, spanOf(task));
    expect(moveBarDrag(pending, 2, -3, W)).toBe(pending);
  });

  it('finds the first row line holding the pointer height, reading few of many lines', () => {
    const lines = [
      { top: 0, bottom: 44 },
      { top: 44, bottom: 88 },
      { top: 132, bottom: 176 },
    ];
    const at = (y: number) => rowLineAt(lines.length, (i) => lines[i]!, y);
    expect([-5, 0, 20, 44, 88, 100, 150, 176, 500].map(at)).toEqual([-1, 0, 0, 0, 1, -1, 2, 2, -1]);
    expect(rowLineAt(0, () => lines[0]!, 10)).toBe(-1);

    const many = Array.from({ length: 10_000 }, (_, i) => ({ top: i * 30, bottom: i * 30 + 28 }));
    const read = new Set<number>();
    const found = rowLineAt(many.length, (i) => (read.add(i), many[i]!), 7_777 * 30 + 5);
    expect(found).toBe(7_777);
    expect(read.size).toBeLessThan(20);
  });
});

describe('edge resize', () => {
  const resize = (dates: { when?: string; deadline?: string }, edge: Edge, xs: number[]) => {
    const task = makeTask(dates);
    let state = startEdgeResize(task, edge, 100, spanOf(task), today);
    if (!state) throw new Error('the fixture task has no dates');
    for (const x of xs) state = moveEdgeResize(state, x, W);
    return state;
  };
  const days = (first: string, last: string) => ({ start: col(first), end: col(last) + 1 });

  it.each([
    // dates, edge, travel in days, patch, shown at the end
    [{ when: '2026-03-10', deadline: '2026-03-12' }, 'right', 2, { deadline: '2026-03-14' }, days('2026-03-10', '2026-03-14')],
    [{ when: '2026-03-10', deadline: '2026-03-12' }, 'left', -1, { when: '2026-03-09' }, days('2026-03-09', '2026-03-12')],
    [{ when: '2026-03-10', deadline: '2026-03-12' }, 'left', 2, { when: '2026-03-12' }, days('2026-03-12', '2026-03-12')],
    [{ when: '2026-03-10', deadline: '2026-03-12' }, 'left', 3, undefined, days('2026-03-12', '2026-03-12')],
    [{ when: '2026-03-10', deadline: '2026-03-12' }, 'right', -3, undefined, days('2026-03-10', '2026-03-10')],
    [{ when: '2026-03-12', deadline: '2026-03-10' }, 'left', -1, { deadline: '2026-03-09' }, days('2026-03-09', '2026-03-12')],
    [{ when: '2026-03-12', deadline: '2026-03-10' }, 'right', 1, { when: '2026-03-13' }, days('2026-03-10', '2026-03-13')],
    [{ deadline: '2026-03-20' }, 'left', -2, { when: '2026-03-18' }, days('2026-03-18', '2026-03-20')],
    [{ deadline: '2026-03-20' }, 'left', 2, { when: '2026-03-22' }, days('2026-03-20', '2026-03-22')],
    [{ deadline: '2026-03-20' }, 'right', 1, { deadline: '2026-03-21' }, days('2026-03-21', '2026-03-21')],
    [{ when: '2026-03-10' }, 'right', 3, { deadline: '2026-03-13' }, days('2026-03-10', '2026-03-13')],
    [{ when: '2026-03-10' }, 'left', -2, { when: '2026-03-08' }, days('2026-03-08', '2026-03-08')],
    [{ when: 'Today', deadline: '2026-03-18' }, 'left', -1, { when: '2026-03-14' }, days('2026-03-14', '2026-03-18')],
  ] as const)('%j pulled at the %s edge by %i days', (dates, edge, travel, patch, shown) => {
    // Up to half a day short of the travel, through every step on the way.
    const steps = Array.from({ length: Math.abs(travel) }, (_, i) => 100 + Math.sign(travel) * (i + 1) * W);
    const state = resize(dates, edge, [100 + Math.sign(travel) * 5, ...steps.map((x) => x - Math.sign(travel) * 15)]);
    expect(state.offset).toBe(travel);
    expect(state.shown).toEqual(shown);
    expect(releaseEdgeResize(state)).toEqual({ patch, clickGuard: true });
  });

  it('keeps the last shape once the edge would cross the other date', () => {
    const state = resize({ when: '2026-03-10', deadline: '2026-03-12' }, 'left', [140, 180, 260, 300]);
    expect(state.shown).toEqual(days('2026-03-12', '2026-03-12'));
  });

  it('does nothing under 3 pixels, and sends nothing when it comes back to its start', () => {
    const still = resize({ when: '2026-03-10' }, 'right', [102, 98]);
    expect(still.began).toBe(false);
    expect(releaseEdgeResize(still)).toEqual({ patch: undefined, clickGuard: false });
    const back = resize({ when: '2026-03-10' }, 'right', [160, 105]);
    expect(back.shown).toEqual(days('2026-03-10', '2026-03-10'));
    expect(releaseEdgeResize(back)).toEqual({ patch: undefined, clickGuard: true });
  });

  it.each([
    [{}, undefined],
    [{ when: 'Someday', deadline: 'soon' }, undefined],
    [
      { when: '2026-03-12', deadline: '2026-03-10' },
      { both: true, startDate: '2026-03-10', endDate: '2026-03-12', startField: 'deadline', endField: 'when', heldField: undefined },
    ],
    [
      { when: 'Someday', deadline: '2026-03-10' },
      { both: false, startDate: '2026-03-10', endDate: '2026-03-10', startField: 'when', endField: 'deadline', heldField: 'deadline' },
    ],
  ])('the ends of %j', (dates, frame) => {
    expect(resizeFrame(dates, today)).toEqual(frame);
  });
});
