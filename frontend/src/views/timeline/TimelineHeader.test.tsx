import { cleanup, fireEvent } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { bar, renderTimeline, today } from '../../testing/timelineView';
import { daysBetween } from '../../rules/timeline/dayRange';
import { headerCells } from '../../rules/timeline/grid';
import { dayWidth } from '../../rules/timeline/zoom';
import { monthLabelRuns } from './TimelineHeader';

// A laid-out page: something watches what is in view, and the scroll box shows 1,200 pixels.
beforeEach(() => {
  vi.stubGlobal(
    'IntersectionObserver',
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(function (this: HTMLElement) {
    return this.classList.contains('tl-scroll') ? 1200 : 0;
  });
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

// Dates three years apart: over a thousand days, of which a person sees some thirty.
const fixture = {
  areas: [makeArea({ id: 'a1' })],
  projects: [makeProject({ id: 'p1', areaId: 'a1' })],
  tasks: [
    makeTask({ id: 'now', projectId: 'p1', when: today, deadline: '2026-03-20' }),
    makeTask({ id: 'later', projectId: 'p1', when: '2029-03-01', deadline: '2029-03-05', sortOrder: 1 }),
  ],
};
const headerDays = () => [...document.querySelectorAll<HTMLElement>('.tl-day-header')].map((cell) => Number(cell.style.gridColumn) - 2);
const shadedDays = () => [...document.querySelectorAll<HTMLElement>('.tl-weekend-overlay')].map((cell) => Number(cell.style.gridColumn) - 2);

describe('the timeline header over a long range', () => {
  it('draws the days around today and the weekends among them, and the others as the box scrolls to them', () => {
    const { view, props } = renderTimeline(fixture);
    const days = props.range.days;
    const todayIndex = props.range.indexOf.get(today)!;
    expect(days.length).toBeGreaterThan(1000);
    const near = headerDays();
    expect(near.length).toBeLessThan(200);
    expect(near).toContain(todayIndex);
    expect(document.querySelector('.tl-day-header.tl-today')?.textContent).toBe('SUN15');
    expect(shadedDays().every((i) => near.includes(i) && (days[i]!.weekday === 0 || days[i]!.weekday === 6))).toBe(true);
    // A bar far outside the drawn days still sits at its own columns.
    expect(bar('later')?.style.gridColumn).toBe(`${props.range.indexOf.get('2029-03-01')! + 2} / ${props.range.indexOf.get('2029-03-05')! + 3}`);

    const box = view.container.querySelector<HTMLElement>('.tl-scroll')!;
    box.scrollLeft = props.range.indexOf.get('2029-03-01')! * 40;
    fireEvent.scroll(box);
    const later = headerDays();
    expect(later).toContain(props.range.indexOf.get('2029-03-05'));
    expect(later).not.toContain(todayIndex);
    expect(document.querySelector('.tl-day-header.tl-month-start .tl-month-label')?.textContent).toMatch(/^(JAN|FEB|MAR)$/);
    expect(shadedDays().every((i) => later.includes(i))).toBe(true);
  });

  it('draws every day where nothing is laid out', () => {
    vi.unstubAllGlobals();
    vi.stubGlobal('IntersectionObserver', undefined);
    const { props } = renderTimeline(fixture);
    expect(headerDays()).toHaveLength(props.range.days.length);
  });
});

// A month's label runs over the tops of the days after its first, but never into the next label.
describe('how far a month label may run', () => {
  it.each([
    ["a list starting on a month's last day", '2026-01-31', '2026-03-03', { '2026-01-31': 1, '2026-02-01': 28, '2026-03-01': 3 }],
    ['a list starting mid-month', '2026-02-10', '2026-02-12', { '2026-02-10': 3 }],
    ['a list of one day', '2026-05-01', '2026-05-01', { '2026-05-01': 1 }],
  ])('%s', (_, first, last, wanted) => {
    const cells = headerCells(daysBetween(first, last).days, first, 24);
    const runs = monthLabelRuns(cells);
    expect(Object.fromEntries(cells.flatMap((cell, i) => (cell.monthLabel ? [[cell.day.text, runs[i]]] : [])))).toEqual(wanted);
  });

  it('bounds each drawn label to its run of days at the smallest zoom', () => {
    const { view, props } = renderTimeline({ ...fixture, props: { zoom: 0 } });
    const width = dayWidth(0);
    for (const label of view.container.querySelectorAll<HTMLElement>('.tl-month-label')) {
      const cell = label.closest<HTMLElement>('.tl-day-header')!;
      const index = Number(cell.style.gridColumn) - 2;
      const next = props.range.days.findIndex((day, i) => i > index && day.dayOfMonth === 1);
      expect(parseFloat(label.style.maxWidth)).toBe(((next === -1 ? props.range.days.length : next) - index) * width);
    }
    expect(view.container.querySelectorAll('.tl-month-label').length).toBeGreaterThan(0);
  });
});
