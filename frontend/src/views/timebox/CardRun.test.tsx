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
  it('keeps a long list past its first section as one stand-in, whose runs come as it and they come near', () => {
    // Sixteen runs to a section: the second one holds the last run and ten cards.
    const long = Array.from({ length: 16 * CARDS_PER_RUN + CARDS_PER_RUN + 10 }, (_, i) => makeTask({ id: `l${i}`, title: `Task ${i}` }));
    render(<TimeboxView {...viewProps({ tasks: long })} />);
    expect(pending()).toEqual([...Array.from({ length: 15 }, () => CARDS_PER_RUN), CARDS_PER_RUN + 10]);
    const section = document.querySelectorAll('[data-pending-cards]')[15]!;
    act(() => observed.get(section)!([{ target: section, isIntersecting: true }]));
    expect(pending().slice(15)).toEqual([CARDS_PER_RUN, 10]);
    expect(drawnIds()).toHaveLength(CARDS_PER_RUN);
  });

  it('draws the section and run of a selected task far down the list', () => {
    const long = Array.from({ length: 16 * CARDS_PER_RUN + CARDS_PER_RUN + 10 }, (_, i) => makeTask({ id: `l${i}`, title: `Task ${i}` }));
    render(<TimeboxView {...viewProps({ tasks: long, more: { selectedTaskId: 'l420' } })} />);
    expect(document.querySelector('.tb-task-card.task-selected')?.getAttribute('data-task-id')).toBe('l420');
    expect(pending().slice(15)).toEqual([10]);
  });
});
