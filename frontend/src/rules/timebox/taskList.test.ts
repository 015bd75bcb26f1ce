import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { makeTask } from '../../testing/fixtures';
import { timeboxTasks } from './taskList';

const D = '2026-03-04';

describe('timebox task list', () => {
  it('orders by schedule group, then date key; finished tasks never show', () => {
    const tasks = [
      makeTask({ id: 'someday' }),
      makeTask({ id: 'tomorrow', when: '2026-03-05' }),
      makeTask({ id: 'inbox', projectId: INBOX_PROJECT_ID }),
      makeTask({ id: 'overdue', deadline: '2026-03-01' }),
      makeTask({ id: 'week-late', when: '2026-03-08' }),
      makeTask({ id: 'week-early', when: '2026-03-07', deadline: '2026-03-06' }),
      makeTask({ id: 'today', when: 'Today' }),
      makeTask({ id: 'done', status: 'completed', when: 'Today' }),
    ];
    expect(timeboxTasks(tasks, 'anytime', undefined, D).map((t) => t.id)).toEqual([
      'inbox',
      'overdue',
      'today',
      'tomorrow',
      'week-early',
      'week-late',
      'someday',
    ]);
    expect(timeboxTasks(tasks, 'logbook', undefined, D)).toEqual([]);
    expect(timeboxTasks(tasks, 'today', undefined, D).map((t) => t.id)).toEqual(['inbox', 'today']);
  });
});
