import { describe, expect, it } from 'vitest';
import type { Task, TaskStatus } from '../model/types';
import { contextMenuItems, contextMenuPosition, wrappedIndex } from './contextMenuTable';

const task = (status: TaskStatus, when?: string): Task => ({
  id: 't',
  projectId: 'p',
  title: 'T',
  status,
  tags: [],
  checklist: [],
  sortOrder: 0,
  ...(when === undefined ? {} : { when }),
});

const labels = (t: Task) => contextMenuItems(t).map((item) => (item.kind === 'separator' ? '—' : item.label));

describe('the context menu items', () => {
  it.each([
    ['open', undefined, ['Move to Today', '—', 'Start', 'Complete', 'Cancel']],
    ['in_progress', 'Today', ['Remove from Today', '—', 'Pause', 'Complete', 'Cancel']],
    ['paused', '2026-03-01', ['Move to Today', '—', 'Resume', 'Complete', 'Cancel']],
    ['completed', undefined, ['Move to Today', '—', 'Cancel', 'Reopen']],
    ['cancelled', undefined, ['Move to Today', '—', 'Start', 'Complete', 'Reopen']],
  ] as const)('for a %s task with when %s', (status, when, head) => {
    expect(labels(task(status, when))).toEqual([...head, '—', 'Move to Project ▸', '—', 'Delete']);
  });

  it('moves a dated task to Today and clears a Today task’s when', () => {
    const [moveToToday] = contextMenuItems(task('open', '2026-03-01'));
    const [removeFromToday] = contextMenuItems(task('open', 'Today'));
    expect(moveToToday).toMatchObject({ kind: 'change', patch: { when: 'Today' } });
    expect(removeFromToday).toMatchObject({ kind: 'change', patch: { when: null } });
  });

  it('resumes a paused task into progress', () => {
    const resume = contextMenuItems(task('paused')).find((i) => i.kind === 'change' && i.label === 'Resume');
    expect(resume).toMatchObject({ patch: { status: 'in_progress' }, hover: { title: 'Resume', body: 'Resume working on this task.' } });
  });
});

describe('contextMenuPosition', () => {
  const window = { width: 1280, height: 800 };
  it.each([
    ['at the pointer in the open', 100, 120, { left: 100, top: 120 }],
    ['200 px left of the right edge, 300 px above the bottom', 1270, 790, { left: 1080, top: 500 }],
    ['held only on the side that is too close', 1200, 50, { left: 1080, top: 50 }],
  ] as const)('%s', (_label, x, y, expected) => {
    expect(contextMenuPosition(x, y, window)).toEqual(expected);
  });
});

describe('wrappedIndex', () => {
  it.each([
    [0, 1, 3, 1],
    [2, 1, 3, 0],
    [0, -1, 3, 2],
    [-1, 1, 3, 0],
    [-1, -1, 3, 2],
    [0, 1, 0, -1],
  ] as const)('from %s by %s among %s gives %s', (current, step, count, expected) => {
    expect(wrappedIndex(current, step, count)).toBe(expected);
  });
});
