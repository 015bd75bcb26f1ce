import { describe, expect, it } from 'vitest';
import type { Task } from '../model/types';
import { completeTask } from './taskPatch';

describe('completeTask', () => {
  const whole = { id: 't1', projectId: 'p1', title: 'Whole', status: 'open', tags: ['home'], checklist: [], sortOrder: 3 } as Task;

  it.each([
    ['no tags', { tags: undefined }, { tags: [] }],
    ['tags that are not a list', { tags: 'home' as unknown as string[] }, { tags: [] }],
    ['no checklist', { checklist: undefined }, { checklist: [] }],
    ['no order', { sortOrder: undefined }, { sortOrder: 0 }],
    ['an order that is not a number', { sortOrder: '3' as unknown as number }, { sortOrder: 0 }],
  ])('fills in %s', (_name, damage, filled) => {
    const raw = { ...whole, ...damage };
    const task = completeTask(raw);
    expect(task).toEqual({ ...whole, ...filled });
    expect(raw).toEqual({ ...whole, ...damage });
  });

  it('keeps a task that has every member as it is', () => {
    expect(completeTask(whole)).toBe(whole);
  });
});
