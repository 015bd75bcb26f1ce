import { describe, expect, it } from 'vitest';
import type { DisplayToggles } from '../../prefs/prefs';
import { makeTask } from '../../testing/fixtures';
import { barClassName, barColors, barMarks, barMeta, barSpan, checklistCounter, checklistHover, collapsedBars, spanDays, widthClass } from './bars';
import { timelineDays } from './dayRange';

const today = '2026-03-15';
const { indexOf } = timelineDays([], today);
const col = (day: string) => (indexOf.get(day) ?? NaN) + 2;

describe('bar span', () => {
  it.each([
    ['when before deadline', { when: '2026-03-10', deadline: '2026-03-12' }, ['2026-03-10', '2026-03-12']],
    ['deadline before when', { when: '2026-03-12', deadline: '2026-03-10' }, ['2026-03-10', '2026-03-12']],
    ['only a when', { when: '2026-03-10' }, ['2026-03-10', '2026-03-10']],
    ['only a deadline', { deadline: '2026-03-20' }, ['2026-03-20', '2026-03-20']],
    ['Today and a deadline', { when: 'Today', deadline: '2026-03-18' }, [today, '2026-03-18']],
    ['a deadline outside the list', { when: '2026-03-10', deadline: '2027-06-01' }, ['2026-03-10', '2026-03-10']],
    ['Someday with a deadline', { when: 'Someday', deadline: '2026-03-11' }, ['2026-03-11', '2026-03-11']],
    ['a deadline that is not a day', { when: '2026-03-10', deadline: 'next week' }, ['2026-03-10', '2026-03-10']],
  ])('%s', (_name, dates, [first, last]) => {
    expect(barSpan(dates, indexOf, today)).toEqual({ start: col(first ?? ''), end: col(last ?? '') + 1 });
  });

  it.each([
    ['no dates', {}],
    ['Someday alone', { when: 'Someday' }],
    ['a deadline outside the list', { deadline: '2030-01-01' }],
    ['odd texts', { when: 'soon', deadline: 'next week' }],
  ])('%s draws no bar', (_name, dates) => {
    expect(barSpan(dates, indexOf, today)).toBeUndefined();
  });

  it('gives the mini bars of a collapsed project only to tasks with a span', () => {
    const dated = makeTask({ when: '2026-03-10' });
    const bars = collapsedBars([makeTask(), dated, makeTask({ deadline: 'later' })], indexOf, today);
    expect(bars.map((b) => b.task.id)).toEqual([dated.id]);
    expect(bars[0] && spanDays(bars[0].span)).toBe(1);
  });
});

describe('bar classes and colours', () => {
  it.each([
    [1, 'tl-block-tiny'],
    [2, 'tl-block-narrow'],
    [3, 'tl-block-medium'],
    [4, undefined],
    [30, undefined],
  ])('a bar of %i days is %j', (days, expected) => {
    expect(widthClass(days)).toBe(expected);
  });

  it.each([
    ['open', { selected: false, days: 5 }, 'tl-block'],
    ['completed', { selected: true, days: 2 }, 'tl-block tl-block-done task-selected tl-block-narrow'],
    ['open', { selected: false, days: 1, dragging: true }, 'tl-block task-dragging tl-block-tiny'],
    ['completed', { selected: false, collapsed: true, days: 1 }, 'tl-block tl-block-collapsed tl-block-done'],
  ] as const)('a %s task with %j is %j', (status, state, expected) => {
    expect(barClassName({ status }, state)).toBe(expected);
  });

  it('mixes the project colour into the card colour, grey for an unknown project', () => {
    expect(barColors({ color: 'teal' })).toEqual({ background: 'color-mix(in srgb, #40e0cf 30%, var(--bg-card))', borderColor: '#40e0cf' });
    expect(barColors({ color: 'plaid' }).borderColor).toBe('#9c9c9c');
    expect(barColors(undefined)).toEqual({ background: '#666', borderColor: '#666' });
  });
});

describe('bar content', () => {
  const all: DisplayToggles = {
    showDueDate: true,
    showWhenDate: true,
    showTags: true,
    showChecklist: true,
    showNotesIndicator: true,
    showStatusLabel: true,
  };
  const none: DisplayToggles = {
    showDueDate: false,
    showWhenDate: false,
    showTags: false,
    showChecklist: false,
    showNotesIndicator: false,
    showStatusLabel: false,
  };
  const checklist = [
    { id: 'c1', text: 'a', done: true },
    { id: 'c2', text: 'b', done: false },
  ];
  const busy = makeTask({ when: 'Today', deadline: '2026-03-01', tags: ['a', 'b', 'c', 'd'], checklist, notes: 'n', status: 'in_progress' });

  it('lists the meta line in its fixed order with every option on', () => {
    expect(barMeta(busy, all, today, false)).toEqual([
      { kind: 'overdue' },
      { kind: 'tag', label: 'a' },
      { kind: 'tag', label: 'b' },
      { kind: 'more-tags', count: 2 },
      { kind: 'due', text: 'Overdue Mar 1' },
      { kind: 'when', text: 'When Today' },
      { kind: 'checklist', done: 1, total: 2, expanded: false },
    ]);
    expect(barMeta(busy, none, today, false)).toEqual([]);
  });

  it.each([
    ['a completed task keeps its due date but is not overdue', { status: 'completed', deadline: '2026-03-01' }, ['Due Mar 1']],
    ['a future deadline is due', { deadline: '2026-03-20' }, ['Due Mar 20']],
    ['a when day is a short date', { when: '2026-03-20' }, ['When Mar 20']],
    ['a stored text that is not a day is shown as it is', { deadline: 'next week', when: 'Someday' }, ['Due next week', 'When Someday']],
    ['two tags need no more-badge', { tags: ['a', 'b'] }, ['a', 'b']],
  ] as const)('%s', (_name, fields, expected) => {
    const items = barMeta(makeTask(fields as Parameters<typeof makeTask>[0]), all, today, false);
    expect(items.map((i) => (i.kind === 'tag' ? i.label : 'text' in i ? i.text : i.kind))).toEqual(expected);
  });

  it('shows the status and notes marks by their options', () => {
    expect(barMarks(busy, all)).toEqual({ active: true, paused: false, notes: true });
    expect(barMarks({ status: 'paused', notes: '' }, all)).toEqual({ active: false, paused: true, notes: false });
    expect(barMarks(busy, none)).toEqual({ active: false, paused: false, notes: false });
  });

  it.each([
    [false, '▶', 'items. Click to expand.'],
    [true, '▼', 'items. Click to collapse.'],
  ])('the checklist counter while expanded=%s', (expanded, arrow, tail) => {
    const item = { done: 1, total: 3, expanded };
    expect(checklistCounter(item)).toEqual({ arrow, text: '1/3' });
    expect(checklistHover(item)).toEqual({ title: 'Checklist', body: `1/3 ${tail}` });
  });
});
