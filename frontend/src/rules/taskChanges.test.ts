import { describe, expect, it } from 'vitest';
import { makeTask } from '../testing/fixtures';
import type { Task } from '../model/types';
import { taskChanges } from './taskChanges';

const [a, b, c, d] = [makeTask({ id: 'a' }), makeTask({ id: 'b' }), makeTask({ id: 'c' }), makeTask({ id: 'd' })];
const b2 = { ...b, title: 'renamed' };
const d2 = { ...d, title: 'renamed' };
const ids = (tasks: readonly Task[]) => tasks.map((t) => `${t.id}${t.title === 'renamed' ? "'" : ''}`);

describe('taskChanges', () => {
  it.each([
    { name: 'nothing', before: [a, b, c], after: [a, b, c], removed: [], added: [] },
    { name: 'one replaced', before: [a, b, c, d], after: [a, b2, c, d], removed: ['b'], added: ["b'"] },
    { name: 'two apart, place by place', before: [a, b, c, d], after: [a, b2, c, d2], removed: ['b', 'd'], added: ["b'", "d'"] },
    { name: 'two swapped', before: [a, b, c], after: [a, c, b], removed: ['b', 'c'], added: ['c', 'b'] },
    { name: 'one appended', before: [a, b], after: [a, b, c], removed: [], added: ['c'] },
    { name: 'one removed inside', before: [a, b, c, d], after: [a, c, d], removed: ['b'], added: [] },
    { name: 'one removed and one changed', before: [a, b, c, d], after: [a, c, d2], removed: ['b', 'c', 'd'], added: ['c', "d'"] },
    { name: 'from empty', before: [], after: [a], removed: [], added: ['a'] },
  ])('$name', ({ before, after, removed, added }) => {
    const changes = taskChanges(before, after)!;
    expect({ removed: ids(changes.removed), added: ids(changes.added) }).toEqual({ removed, added });
  });

  it('gives up beyond the limit, so the caller computes afresh', () => {
    expect(taskChanges([a, b, c], [a, { ...b }, { ...c }], 1)).toBeUndefined();
    expect(taskChanges([a, b, c], [d], 3)).toBeUndefined();
    expect(taskChanges([a, b, c], [a, { ...b }, c], 1)?.added).toHaveLength(1);
  });
});
