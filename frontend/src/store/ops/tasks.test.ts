import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';

describe('Quick Add', () => {
  it('places the task after every Inbox task, keeps the panel, and undo and redo remove and restore it', () => {
    const h = pageHarness({
      state: {
        tasks: [
          makeTask({ projectId: INBOX_PROJECT_ID, status: 'cancelled' }),
          makeTask({ projectId: INBOX_PROJECT_ID }),
          makeTask({ projectId: 'p1' }),
        ],
        panel: { type: 'tags' },
      },
    });
    h.ops.tasks.quickAdd('   ');
    expect(h.changes()).toEqual([]);
    h.ops.tasks.quickAdd('  Call Ann ');
    const added = h.state().entities.tasks.at(-1)!;
    expect(added).toMatchObject({ title: 'Call Ann', projectId: INBOX_PROJECT_ID, sortOrder: 2, status: 'open', tags: [], checklist: [] });
    expect(h.state().shown.panel).toEqual({ type: 'tags' });
    expect(h.ops.history.undo()).toBe('Create "Call Ann"');
    expect(h.state().entities.tasks).toHaveLength(3);
    expect(h.ops.history.redo()).toBe('Create "Call Ann"');
    expect(h.state().entities.tasks.at(-1)).toEqual(added);
    expect(h.changes()).toEqual([
      ['createTask', added],
      ['deleteTask', added.id],
      ['createTask', added],
    ]);
  });
});
