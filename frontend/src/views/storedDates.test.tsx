import { cleanup, fireEvent, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { makeArea, makeProject, makeTask } from '../testing/fixtures';
import { card, renderApp } from '../testing/renderApp';

// Whether a text reads as overdue depends on today as text: a fixed day keeps the cases stable.
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 2, 8, 12));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const areas = [makeArea({ id: 'a1', title: 'Work' })];
const projects = [makeProject({ id: 'p1', areaId: 'a1', title: 'Launch' })];

// A CSV import or an older build can leave any text in `when` and `deadline`; the page must open,
// and show each one as it is stored, at every start.
const cases = [
  { stored: 'Someday', when: 'Someday', deadline: 'Someday' },
  { stored: 'next week', when: 'next week', deadline: 'next week' },
  { stored: '', when: 'Someday', deadline: 'None' },
  { stored: '2026-13-45', when: '2026-13-45', deadline: '2026-13-45' },
  // Far ahead, so that the card reads the same on whatever day the test runs.
  { stored: '2999-12-15T10:30:00Z', when: '2999-12-15T10:30:00Z', deadline: '2999-12-15T10:30:00Z' },
];

const odd = cases.map(({ stored }, i) => makeTask({ id: `odd-${i}`, projectId: 'p1', title: `Odd ${i}`, when: stored, deadline: stored }));

const meta = (id: string) => [...card(id).querySelectorAll('.card-date')].map((el) => el.textContent);
const panel = () => within(document.querySelector<HTMLElement>('.detail-panel')!);
const metaValue = (label: string) => panel().getByText(label).parentElement!.querySelector('.td-meta-value')!.textContent;

describe('stored dates that are no calendar day', () => {
  it.each(cases.map((c, i) => ({ ...c, id: `odd-${i}` })))(
    '$stored shows as stored on the card, in its hover text and in the editor',
    async ({ stored, when, deadline, id }) => {
      await renderApp({ areas, projects, tasks: odd }, { cardDisplay: { showWhenDate: true }, hideEmptyColumns: false });
      expect(meta(id)).toEqual(stored ? [stored, `Due ${stored}`] : []);

      fireEvent.mouseEnter(card(id));
      const hover = [...document.querySelectorAll('.info-view-body')].map((el) => el.textContent);
      expect(hover).toEqual(stored ? [`When: ${stored}`, `Deadline: ${stored}`] : []);

      fireEvent.click(card(id));
      expect(metaValue('When')).toBe(when);
      expect(metaValue('Deadline')).toBe(deadline);
    },
  );

  it('counts every such task as open in the sidebar, and only the empty text as undated', async () => {
    await renderApp({ areas, projects, tasks: odd });
    const count = (key: string) => document.querySelector(`.sidebar [data-focus="${key}"] .nav-count`)!.textContent;
    expect(count('anytime')).toBe(String(odd.length));
    expect(count('someday')).toBe('1');
  });
});
