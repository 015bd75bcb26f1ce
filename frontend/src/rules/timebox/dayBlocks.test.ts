import { describe, expect, it } from 'vitest';
import type { Task, TimeBlock } from '../../model/types';
import { makeBlock, makeTask } from '../../testing/fixtures';
import { freeGapEnd, freeStandingBlocks, scheduledTaskCount, shownTaskBlocks } from './dayBlocks';
import { dayBlocks, visibleBlocks } from './plannerDay';
import { gridOf } from './slots';

const grid = gridOf(9, 17);
const TODAY = '2026-03-04';

describe('free-gap rule', () => {
  // 10:00–11:00 and 1:00–2:00 PM planned.
  const visible = [makeBlock({ id: 'late', startSlot: 26, endSlot: 28 }), makeBlock({ id: 'early', startSlot: 20, endSlot: 22 })];

  it.each<[string, number, string | undefined, number]>([
    ['a free slot before a block: up to its start', 18, undefined, 20],
    ['a free slot between blocks: up to the next one, whatever the list order', 22, undefined, 26],
    ['a free slot after the last block: up to the grid end', 30, undefined, 36],
    ['a covered slot: a gap of length 0', 21, undefined, 21],
    ['the end slot of a block is free again', 28, undefined, 36],
    ['the block being moved does not count', 21, 'early', 26],
    ['the block being moved does not end the gap either', 18, 'early', 26],
  ])('%s', (_name, slot, leaveOut, end) => {
    expect(freeGapEnd(visible, grid, slot, leaveOut)).toBe(end);
  });

  it('ignores blocks before or beyond the shown hours', () => {
    const outside = [makeBlock({ id: 'dawn', startSlot: 10, endSlot: 18 }), makeBlock({ id: 'night', startSlot: 40, endSlot: 44 })];
    expect(freeGapEnd(outside, grid, 18)).toBe(36);
  });
});

describe('what the grid draws', () => {
  const held = makeTask({ id: 'held', title: 'Write report', tags: ['urgent'] });
  const other = makeTask({ id: 'other', title: 'Call Bea' });
  const taskById = new Map<string, Task>([held, other].map((t) => [t.id, t]));
  const blocks: TimeBlock[] = [
    makeBlock({ id: 'lunch', title: 'Lunch', startSlot: 24, endSlot: 26 }),
    makeBlock({ id: 'held-late', taskId: 'held', date: TODAY, startSlot: 30, endSlot: 32 }),
    makeBlock({ id: 'held-early', taskId: 'held', date: TODAY, startSlot: 18, endSlot: 20 }),
    makeBlock({ id: 'other-1', taskId: 'other', date: TODAY, startSlot: 22, endSlot: 23 }),
    makeBlock({ id: 'gone', title: 'Old plan', taskId: 'deleted-task', date: TODAY, startSlot: 27, endSlot: 29 }),
    makeBlock({ id: 'undated-task', title: 'Undated', taskId: 'held', startSlot: 33, endSlot: 34 }),
  ];
  const visible = visibleBlocks(blocks, TODAY);
  const byTask = dayBlocks(blocks, TODAY);
  const drawn = (tag: string | undefined, search: string) => [
    ...shownTaskBlocks(byTask, taskById, tag, search).map((s) => s.block.id),
    ...freeStandingBlocks(visible, taskById, search).map((b) => b.id),
  ];

  it('draws task blocks of held tasks by start slot, each with its task', () => {
    const shown = shownTaskBlocks(byTask, taskById, undefined, '');
    expect(shown.map((s) => [s.block.id, s.task.title])).toEqual([
      ['held-early', 'Write report'],
      ['other-1', 'Call Bea'],
      ['held-late', 'Write report'],
    ]);
  });

  it.each<[string, string | undefined, string, string[]]>([
    ['a tag filter keeps the tasks that carry it', 'urgent', '', ['held-early', 'held-late']],
    ['the search matches the task title', undefined, 'call', ['other-1']],
    ['the search matches a tag', undefined, 'URG', ['held-early', 'held-late']],
  ])('%s', (_name, tag, search, shownIds) => {
    expect(shownTaskBlocks(byTask, taskById, tag, search).map((s) => s.block.id)).toEqual(shownIds);
  });

  it('draws blocks whose task is gone free-standing, under their saved title', () => {
    expect(freeStandingBlocks(visible, taskById, '').map((b) => b.id)).toEqual(['lunch', 'gone', 'undated-task']);
    expect(freeStandingBlocks(visible, taskById, 'old PLAN').map((b) => b.id)).toEqual(['gone']);
  });

  it('draws every visible block once when no filter narrows the grid', () => {
    const all = drawn(undefined, '');
    expect([...all].sort()).toEqual(visible.map((b) => b.id).sort());
  });

  it('counts distinct held tasks among the day blocks, not the ones that are gone', () => {
    expect(scheduledTaskCount(byTask, taskById)).toBe(2);
  });
});
