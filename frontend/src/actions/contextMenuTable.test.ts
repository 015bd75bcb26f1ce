import { describe, expect, it } from 'vitest';
import type { Task, TaskStatus } from '../model/types';
import { contextMenuItems, contextMenuPosition, contextMenuTable, submenuPlacement, wrappedIndex } from './contextMenuTable';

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

  it.each([
    ['Move to Today', 'moveTaskToToday'],
    ['Remove from Today', 'removeTaskFromToday'],
    ['Start', 'startTask'],
    ['Pause', 'pauseTask'],
    ['Resume', 'startTask'],
    ['Complete', 'completeTask'],
    ['Cancel', 'cancelTask'],
    ['Reopen', 'reopenTask'],
    ['Move to Project ▸', 'moveTaskToProject'],
    ['Delete', 'deleteTask'],
  ])('%s runs the registry action %s', (label, action) => {
    expect(contextMenuTable.find((i) => i.kind !== 'separator' && i.label === label)).toMatchObject({ action });
  });
});

describe('submenuPlacement', () => {
  const window = { width: 1280, height: 800 };
  const submenu = { width: 190, height: 120 };
  const item = (left: number, top: number) => ({ left, top, width: 200, height: 26 });
  it.each([
    ['to the right where there is room', item(100, 200), { side: 'right', raise: 0 }],
    ['to the left at the right edge', item(1080, 200), { side: 'left', raise: 0 }],
    ['just fitting on the right', item(890, 200), { side: 'right', raise: 0 }],
    ['raised by what would reach below the window', item(1080, 740), { side: 'left', raise: 60 }],
    ['never above the window’s top', item(100, 30), { side: 'right', raise: 0 }],
  ] as const)('%s', (_label, box, expected) => {
    expect(submenuPlacement(box, submenu, window)).toEqual(expected);
  });
  it('never raises above the window for a list taller than it', () => {
    expect(submenuPlacement(item(100, 50), { width: 190, height: 900 }, window).raise).toBe(50);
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
