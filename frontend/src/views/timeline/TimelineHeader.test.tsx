import { cleanup, fireEvent } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { bar, renderTimeline, today } from '../../testing/timelineView';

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
