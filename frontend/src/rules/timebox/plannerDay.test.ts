import { describe, expect, it } from 'vitest';
import type { TimeBlock } from '../../model/types';
import { makeBlock } from '../../testing/fixtures';
import { applyChange } from './blockChanges';
import { scheduleTask } from './drops';
import { dayBlocks, plannerDay, visibleBlocks } from './plannerDay';
import { gridOf } from './slots';

const TODAY = '2026-03-04';
const ids = (blocks: readonly TimeBlock[]) => blocks.map((b) => b.id);

describe('planner day', () => {
  it.each<[string, TimeBlock[], string]>([
    ['no blocks: the current day', [], TODAY],
    ['only free blocks: the current day', [makeBlock({ id: 'f' })], TODAY],
    [
      'the latest day of a task block',
      [makeBlock({ id: 'a', taskId: 't', date: '2026-03-02' }), makeBlock({ id: 'b', taskId: 't', date: '2026-03-03' })],
      '2026-03-03',
    ],
    ['a later day than the current one', [makeBlock({ id: 'a', taskId: 't', date: '2026-03-09' })], '2026-03-09'],
    [
      'dates of blocks without a task do not count',
      [makeBlock({ id: 'a', date: '2026-03-09' }), makeBlock({ id: 'b', taskId: 't', date: '2026-03-01' })],
      '2026-03-01',
    ],
    ['a task block without a date does not count', [makeBlock({ id: 'a', taskId: 't' })], TODAY],
  ])('%s', (_name, blocks, day) => {
    expect(plannerDay(blocks, TODAY)).toBe(day);
  });

  it('keeps an earlier day until a task is scheduled, which brings the current day', () => {
    const grid = gridOf(9, 17);
    let blocks = [makeBlock({ id: 'old', taskId: 't1', date: '2026-03-02' }), makeBlock({ id: 'lunch', startSlot: 24, endSlot: 26 })];
    expect(plannerDay(blocks, TODAY)).toBe('2026-03-02');
    const edit = scheduleTask(visibleBlocks(blocks, plannerDay(blocks, TODAY)), grid, 30, {
      task: { title: 'Write' },
      taskId: 't2',
      projectColor: 'teal',
      id: 'new',
      today: TODAY,
    });
    blocks = applyChange(blocks, edit!.change);
    const day = plannerDay(blocks, TODAY);
    expect(day).toBe(TODAY);
    expect(ids(visibleBlocks(blocks, day))).toEqual(['lunch', 'new']);
  });
});

describe('blocks of a day', () => {
  const blocks = [
    makeBlock({ id: 'free' }),
    makeBlock({ id: 'a1', taskId: 'a', date: TODAY }),
    makeBlock({ id: 'b1', taskId: 'b', date: TODAY }),
    makeBlock({ id: 'a-old', taskId: 'a', date: '2026-03-01' }),
    makeBlock({ id: 'a2', taskId: 'a', date: TODAY }),
    makeBlock({ id: 'dated-free', date: TODAY }),
    makeBlock({ id: 'dated-free-old', date: '2026-03-01' }),
  ];

  it('shows blocks without a date on every day, and dated blocks on their day only', () => {
    expect(ids(visibleBlocks(blocks, TODAY))).toEqual(['free', 'a1', 'b1', 'a2', 'dated-free']);
    expect(ids(visibleBlocks(blocks, '2026-03-01'))).toEqual(['free', 'a-old', 'dated-free-old']);
  });

  it('groups the task blocks of the day by task, in list order', () => {
    const grouped = dayBlocks(blocks, TODAY);
    expect([...grouped.keys()]).toEqual(['a', 'b']);
    expect(ids(grouped.get('a')!)).toEqual(['a1', 'a2']);
  });
});
