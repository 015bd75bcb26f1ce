import { act, cleanup } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeProject, makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';
import { CARDS_PER_BLOCK } from './CardBlock';

describe('card runs drawn as the observer reports them', () => {
  type Report = (entries: { target: Element; isIntersecting: boolean }[]) => void;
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

  const tasks = Array.from({ length: 2 * CARDS_PER_BLOCK + 5 }, (_, i) => makeTask({ id: `t${i}`, projectId: 'p1', sortOrder: i }));
  const drawn = () => document.querySelectorAll('.task-card').length;
  const standIns = () => [...document.querySelectorAll<HTMLElement>('[data-pending-cards]')];
  const report = (target: Element) => act(() => observed.get(target)!([{ target, isIntersecting: true }]));

  it('measures no run on load and draws each run once the observer reports it near', async () => {
    await renderApp({ projects: [makeProject({ id: 'p1' })], tasks });
    expect(drawn()).toBe(0);
    expect(standIns().map((s) => Number(s.dataset.pendingCards))).toEqual([CARDS_PER_BLOCK, CARDS_PER_BLOCK, 5]);
    expect(measured.filter((e) => e.closest('.task-view-scroll'))).toEqual([]);
    report(standIns()[1]!);
    expect(drawn()).toBe(CARDS_PER_BLOCK);
    expect(standIns().map((s) => Number(s.dataset.pendingCards))).toEqual([CARDS_PER_BLOCK, 5]);
    // A report that the run left reach again draws nothing and keeps it waiting.
    const last = standIns()[1]!;
    act(() => observed.get(last)!([{ target: last, isIntersecting: false }]));
    expect(drawn()).toBe(CARDS_PER_BLOCK);
  });

  it('draws the run of the selected task without waiting', async () => {
    const app = await renderApp({ projects: [makeProject({ id: 'p1' })], tasks });
    act(() => app.ops().panel.open({ type: 'task', id: 't42', mode: 'view' }));
    expect(document.querySelector('.task-card[data-task-id="t42"]')).not.toBeNull();
    expect(drawn()).toBe(5);
  });
});
