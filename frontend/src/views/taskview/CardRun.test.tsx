import { act, cleanup } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeProject, makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';
import { CARDS_PER_RUN } from './CardRun';

describe('card runs drawn as the observer reports them', () => {
  interface Box {
    top: number;
    bottom: number;
    height: number;
  }
  type Report = (entries: { target: Element; isIntersecting: boolean; boundingClientRect?: Box; rootBounds?: Box }[]) => void;
  const observed = new Map<Element, Report>();
  const measured: Element[] = [];
  beforeEach(() => {
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(private readonly report: Report) {}
        observe(target: Element) {
          observed.set(target, this.report);
        }
        unobserve(target: Element) {
          observed.delete(target);
        }
        disconnect() {}
      },
    );
    const measure = Element.prototype.getBoundingClientRect;
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
      measured.push(this);
      return measure.call(this);
    });
  });
  afterEach(() => {
    cleanup();
    observed.clear();
    measured.length = 0;
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  const tasks = Array.from({ length: 3 * CARDS_PER_RUN + 5 }, (_, i) => makeTask({ id: `t${i}`, projectId: 'p1', sortOrder: i }));
  const drawn = () => document.querySelectorAll('.task-card').length;
  const standIns = () => [...document.querySelectorAll<HTMLElement>('[data-pending-cards]')];
  // jsdom's window is 768 px tall: with the lookahead the scroll box reaches from -400 to 1168 px.
  const rootBounds = { top: -400, bottom: 1168, height: 1568 };
  const report = (target: Element, top = 0) => {
    const height = Number((target as HTMLElement).dataset.pendingCards) * 76 - 6;
    act(() => observed.get(target)!([{ target, isIntersecting: true, boundingClientRect: { top, bottom: top + height, height }, rootBounds }]));
  };

  it('measures no run on load, draws the run estimated in view at once and each other run once the observer reports it near', async () => {
    await renderApp({ projects: [makeProject({ id: 'p1' })], tasks });
    // jsdom's window (768 px) and the lookahead (1168 px) lie within the first run of 20 cards (1520 px).
    expect(drawn()).toBe(CARDS_PER_RUN);
    expect(standIns().map((s) => Number(s.dataset.pendingCards))).toEqual([CARDS_PER_RUN, CARDS_PER_RUN, 5]);
    expect(measured.filter((e) => e.closest('.task-view-scroll'))).toEqual([]);
    report(standIns()[2]!);
    expect(drawn()).toBe(CARDS_PER_RUN + 5);
    expect(standIns().map((s) => Number(s.dataset.pendingCards))).toEqual([CARDS_PER_RUN, CARDS_PER_RUN]);
    // A report that the run left reach again draws nothing and keeps it waiting.
    const last = standIns()[0]!;
    act(() => observed.get(last)!([{ target: last, isIntersecting: false }]));
    expect(drawn()).toBe(CARDS_PER_RUN + 5);
  });

  it('leaves the columns beyond the window and its lookahead to the observer', async () => {
    // jsdom's window is 1024 px wide: with the lookahead the reach ends at 1424 px, and columns
    // of 260 px and 10 px gaps start at 0 (the Inbox), 270, ..., 1350 (p4), 1620 (p5).
    const projects = Array.from({ length: 8 }, (_, i) => makeProject({ id: `p${i}`, sortOrder: i }));
    await renderApp({ projects, tasks: projects.map((p) => makeTask({ id: `in-${p.id}`, projectId: p.id })) });
    const waiting = standIns().map((s) => s.closest<HTMLElement>('.task-column')!.dataset.projectId);
    expect(waiting).toEqual(['p5', 'p6', 'p7']);
    expect(drawn()).toBe(5);
    report(standIns()[0]!);
    expect(document.querySelector('.task-card[data-task-id="in-p5"]')).not.toBeNull();
  });

  it('keeps a column out of reach as one stand-in, and draws at once the runs in reach when it is reported near', async () => {
    const projects = Array.from({ length: 7 }, (_, i) => makeProject({ id: `p${i}`, sortOrder: i }));
    const far = Array.from({ length: 3 * CARDS_PER_RUN + 5 }, (_, i) => makeTask({ id: `f${i}`, projectId: 'p6', sortOrder: i }));
    // Every column has a task, so none is hidden as empty and p6 lies beyond the reach.
    await renderApp({ projects, tasks: [...projects.map((p) => makeTask({ id: `in-${p.id}`, projectId: p.id, sortOrder: -1 })), ...far] });
    const column = () => document.querySelector('.task-column[data-project-id="p6"]')!;
    const pending = () => [...column().querySelectorAll<HTMLElement>('[data-pending-cards]')].map((s) => Number(s.dataset.pendingCards));
    expect(pending()).toEqual([far.length + 1]);
    expect(column().querySelectorAll('.task-card')).toHaveLength(0);
    // Scrolled down by 3200 px: the reach (-400 to 1168) covers the second and third runs (1520 px each).
    report(column().querySelector('[data-pending-cards]')!, -3200);
    // The column's first card is its own `in-p6`: the runs hold in-p6, f0..f18 / f19..f38 / f39..f58 / f59..f64.
    expect([...column().querySelectorAll<HTMLElement>('.task-card')].map((c) => c.dataset.taskId)).toEqual(far.slice(19, 59).map((t) => t.id));
    expect(pending()).toEqual([CARDS_PER_RUN, 6]);
    expect(measured.filter((e) => e.closest('.task-view-scroll'))).toEqual([]);
  });

  it('does not keep waiting whole a column that holds the selected task', async () => {
    const projects = Array.from({ length: 7 }, (_, i) => makeProject({ id: `p${i}`, sortOrder: i }));
    const far = Array.from({ length: 3 * CARDS_PER_RUN }, (_, i) => makeTask({ id: `f${i}`, projectId: 'p6', sortOrder: i }));
    const app = await renderApp({
      projects,
      tasks: [...projects.map((p) => makeTask({ id: `in-${p.id}`, projectId: p.id, sortOrder: -1 })), ...far],
    });
    act(() => app.ops().panel.open({ type: 'task', id: 'f45', mode: 'view' }));
    const column = document.querySelector('.task-column[data-project-id="p6"]')!;
    expect(column.querySelector('.task-card[data-task-id="f45"]')).not.toBeNull();
    // Runs: in-p6, f0..f18 / f19..f38 / f39..f58 / f59; only the third, with f45, is drawn.
    expect([...column.querySelectorAll<HTMLElement>('[data-pending-cards]')].map((s) => Number(s.dataset.pendingCards))).toEqual([20, 20, 1]);
  });

  it('draws the run of the selected task without waiting', async () => {
    const app = await renderApp({ projects: [makeProject({ id: 'p1' })], tasks });
    act(() => app.ops().panel.open({ type: 'task', id: 't62', mode: 'view' }));
    expect(document.querySelector('.task-card[data-task-id="t62"]')).not.toBeNull();
    expect(drawn()).toBe(CARDS_PER_RUN + 5);
  });
});
