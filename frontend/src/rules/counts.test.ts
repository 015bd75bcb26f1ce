import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../model/types';
import { makeTask } from '../testing/fixtures';
import { badgeCount, dayFigures, focusCounts, tagCounts } from './counts';

const D = '2026-03-04';

describe('counts', () => {
  const tasks = [
    makeTask({ when: 'Today' }),
    makeTask({ deadline: D }),
    makeTask({ when: '2026-03-02', status: 'completed' }),
    makeTask({ when: '2026-03-03', status: 'cancelled' }),
    makeTask({ deadline: '2026-03-01', tags: ['urgent'] }),
    makeTask({ status: 'paused', tags: ['urgent', 'design'] }),
    makeTask({ when: '2026-04-01', status: 'completed', tags: ['urgent'] }),
  ];

  it('counts a deadline of today in the Today list but not in its count', () => {
    expect(focusCounts(tasks, D)).toEqual({
      today: 1,
      upcoming: 0,
      anytime: 4,
      someday: 1,
      in_progress: 1,
      logbook: 3,
      overdue: 1,
    });
  });

  it('counts every status scheduled by today in the day figures, only completed ones as done', () => {
    expect(dayFigures(tasks, D)).toEqual({ todayTotal: 3, todayDone: 1, overdue: 1, total: 7 });
  });

  it('counts open tasks per tag', () => {
    expect(Object.fromEntries(tagCounts(tasks))).toEqual({ urgent: 2, design: 1 });
  });

  it.each([
    ['off', 0],
    ['today', 1],
    ['inbox', 1],
    ['today+inbox', 2],
    ['overdue', 1],
    ['today+overdue', 2],
  ] as const)('badge mode %s counts %i', (mode, expected) => {
    const badgeTasks = [
      makeTask({ when: 'Today' }),
      makeTask({ deadline: D }),
      makeTask({ projectId: INBOX_PROJECT_ID }),
      makeTask({ deadline: '2026-03-01' }),
      makeTask({ when: 'Today', status: 'completed', projectId: INBOX_PROJECT_ID }),
    ];
    expect(badgeCount(badgeTasks, mode, D)).toBe(expected);
  });
});
