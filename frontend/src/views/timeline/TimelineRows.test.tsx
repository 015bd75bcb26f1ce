import { cleanup } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { FAR_PX, NEAR_PX } from '../../windowing/nearness';
import { RUNS_PER_SECTION } from '../../windowing/sections';
import { ROWS_PER_RUN } from './TimelineRows';
import { FakeObserver } from '../../testing/fakeObserver';
import { bar, renderTimeline } from '../../testing/timelineView';

const ROW_PX = 44;
const RUN_PX = ROWS_PER_RUN * ROW_PX;

beforeEach(() => {
  FakeObserver.all = [];
  vi.stubGlobal('IntersectionObserver', FakeObserver);
  // The scroll box shows 800 pixels; every section and run is whole rows 44 pixels high, below the header.
  vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
    if (this.classList.contains('tl-scroll')) return DOMRect.fromRect({ x: 0, y: 0, width: 1200, height: 800 });
    const sectionOf = (el: HTMLElement) => Number(el.style.gridRow) - 2;
    const SECTION_PX = RUNS_PER_SECTION * RUN_PX;
    if (this.classList.contains('tl-row-section'))
      return DOMRect.fromRect({ x: 0, y: ROW_PX + sectionOf(this) * SECTION_PX, width: 1200, height: SECTION_PX });
    const section = sectionOf(this.parentElement!);
    const y = ROW_PX + section * SECTION_PX + (Number(this.style.gridRow) - 1) * RUN_PX;
    return DOMRect.fromRect({ x: 0, y, width: 1200, height: RUN_PX });
  });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const projects = [makeProject({ id: 'p1', areaId: 'a1' })];
// One area header, one project header, then enough tasks for runs far below the view.
const reach = Math.ceil((800 + NEAR_PX) / ROW_PX);
const tasks = Array.from({ length: 3 * ROWS_PER_RUN }, (_, i) => makeTask({ id: `t${i}`, projectId: 'p1', when: '2026-03-10', sortOrder: i }));
const fixture = { areas: [makeArea({ id: 'a1' })], projects, tasks };
const markers = () => [...document.querySelectorAll<HTMLElement>('.tl-grid > .tl-row-section > .tl-row-run')];
const drawnTasks = () => tasks.filter((t) => bar(t.id)).map((t) => t.id);

describe('timeline rows near the view', () => {
  it('draws only the runs within reach of the visible part, keeping the place of the others', () => {
    renderTimeline(fixture);
    const runs = markers();
    expect(runs).toHaveLength(Math.ceil((tasks.length + 3) / ROWS_PER_RUN));
    const inReach = Math.ceil(reach / ROWS_PER_RUN);
    expect(runs.map((m) => m.dataset.pendingRows === undefined)).toEqual(runs.map((_, i) => i < inReach));
    expect(drawnTasks()).toEqual(tasks.slice(0, inReach * ROWS_PER_RUN - 3).map((t) => t.id));
    const waiting = runs.reduce((sum, m) => sum + Number(m.dataset.pendingRows ?? 0), 0);
    expect(waiting).toBe(tasks.length + 3 - inReach * ROWS_PER_RUN);
  });

  it('draws a run as it comes near and takes it down at its height when it has gone far', () => {
    renderTimeline(fixture);
    const last = markers().at(-1)!;
    FakeObserver.fire(NEAR_PX, last, true, 1300);
    expect(bar(tasks.at(-1)!.id)).not.toBeNull();
    expect(last.dataset.pendingRows).toBeUndefined();
    FakeObserver.fire(FAR_PX, last, false, 1500);
    expect(bar(tasks.at(-1)!.id)).toBeNull();
    expect(last.style.minHeight).toBe('1500px');
    // Reports of the other distance change nothing.
    FakeObserver.fire(FAR_PX, last, true, 1500);
    FakeObserver.fire(NEAR_PX, last, false, 1500);
    expect(bar(tasks.at(-1)!.id)).toBeNull();
  });

  it('always draws the run holding the open task or an expanded checklist', () => {
    const far = tasks.at(-1)!.id;
    const { rerender } = renderTimeline({ ...fixture, props: { selectedTaskId: far } });
    expect(bar(far)?.className).toContain('task-selected');
    expect(bar(tasks.at(-ROWS_PER_RUN - 1)!.id)).toBeNull();
    rerender({ selectedTaskId: undefined, checklistExpansion: new Set([far]) });
    expect(bar(far)).not.toBeNull();
    rerender({ selectedTaskId: undefined, checklistExpansion: new Set() });
    expect(bar(far)).toBeNull();
  });
  it('keeps a section far from view as one box in the place of its rows, and draws its runs as they come near', () => {
    const many = Array.from({ length: RUNS_PER_SECTION * ROWS_PER_RUN + 10 }, (_, i) =>
      makeTask({ id: `m${i}`, projectId: 'p1', when: '2026-03-10', sortOrder: i }),
    );
    renderTimeline({ ...fixture, tasks: many });
    const [first, second] = [...document.querySelectorAll<HTMLElement>('.tl-grid > .tl-row-section')];
    // One header, one area header, one project header, then the tasks: the second section holds the last 13 rows.
    const rest = many.length + 3 - RUNS_PER_SECTION * ROWS_PER_RUN;
    expect(first!.querySelectorAll('.tl-row-run')).toHaveLength(RUNS_PER_SECTION);
    expect(second!.className).toContain('tl-row-section-waiting');
    expect(second!.dataset.pendingRows).toBe(String(rest));
    expect(second!.style.minHeight).toBe(`${rest * ROW_PX}px`);
    expect(second!.querySelector('.tl-row-run')).toBeNull();

    FakeObserver.fire(NEAR_PX, second!, true, rest * ROW_PX);
    const run = second!.querySelector<HTMLElement>('.tl-row-run')!;
    expect(bar(many.at(-1)!.id)).toBeNull();
    FakeObserver.fire(NEAR_PX, run, true, rest * ROW_PX);
    expect(bar(many.at(-1)!.id)).not.toBeNull();
    // Gone far again, it waits at the height it had, and a run measured in it keeps its height when drawn again.
    FakeObserver.fire(FAR_PX, run, false, 700);
    FakeObserver.fire(FAR_PX, second!, false, 900);
    expect(second!.querySelector('.tl-row-run')).toBeNull();
    expect(second!.style.minHeight).toBe('900px');
    FakeObserver.fire(NEAR_PX, second!, true, 900);
    expect(second!.querySelector<HTMLElement>('.tl-row-run')!.style.minHeight).toBe('700px');
  });

  it('draws a far section at once when it holds the open task', () => {
    const many = Array.from({ length: RUNS_PER_SECTION * ROWS_PER_RUN + 10 }, (_, i) =>
      makeTask({ id: `m${i}`, projectId: 'p1', when: '2026-03-10', sortOrder: i }),
    );
    const far = many.at(-1)!.id;
    renderTimeline({ ...fixture, tasks: many, props: { selectedTaskId: far } });
    expect(bar(far)?.className).toContain('task-selected');
  });
});
