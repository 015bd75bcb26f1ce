import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeTask } from '../../testing/fixtures';
import { CARDS_PER_RUN } from '../../rules/timebox/listRuns';
import { TimeboxView } from './TimeboxView';
import { viewProps } from '../../testing/timeboxView';

describe('cards drawn as they come near view', () => {
  // A fake observer the test can fire, and a layout in which only the first run is in reach.
  const observed = new Map<Element, (entries: { target: Element; isIntersecting: boolean }[]) => void>();
  beforeEach(() => {
    vi.stubGlobal(
      'IntersectionObserver',
      class {
        constructor(private readonly report: (entries: { target: Element; isIntersecting: boolean }[]) => void) {}
        observe(target: Element) {
          observed.set(target, this.report);
        }
        unobserve(target: Element) {
          observed.delete(target);
        }
        disconnect() {}
      },
    );
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
      const first = this.classList.contains('tb-sidebar-list') || this === this.parentElement?.firstElementChild;
      const top = first ? 0 : 5000;
      return { top, bottom: top + 600, left: 0, right: 280, width: 280, height: 600, x: 0, y: top, toJSON: () => ({}) };
    });
  });
  afterEach(() => {
    cleanup();
    observed.clear();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  const tasks = Array.from({ length: 2 * CARDS_PER_RUN + 10 }, (_, i) => makeTask({ id: `t${i}`, title: `Task ${i}` }));
  const drawnIds = () => [...document.querySelectorAll<HTMLElement>('.tb-task-card')].map((c) => c.dataset.taskId);
  const pending = () => [...document.querySelectorAll<HTMLElement>('[data-pending-cards]')].map((s) => Number(s.dataset.pendingCards));

  it('waits with the runs out of reach until the observer reports them', () => {
    render(<TimeboxView {...viewProps({ tasks })} />);
    expect(drawnIds()).toHaveLength(CARDS_PER_RUN);
    expect(pending()).toEqual([CARDS_PER_RUN, 10]);
    const [second] = [...document.querySelectorAll('[data-pending-cards]')];
    act(() => observed.get(second!)!([{ target: second!, isIntersecting: true }]));
    expect(drawnIds()).toHaveLength(2 * CARDS_PER_RUN);
    expect(pending()).toEqual([10]);
  });

  it('draws the run of the selected task at once, so that it can be scrolled to', () => {
    render(<TimeboxView {...viewProps({ tasks, more: { selectedTaskId: 't55' } })} />);
    expect(pending()).toEqual([CARDS_PER_RUN]);
    expect(document.querySelector('.tb-task-card.task-selected')?.getAttribute('data-task-id')).toBe('t55');
  });
});
