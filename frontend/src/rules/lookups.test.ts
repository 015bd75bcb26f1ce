import { describe, expect, it } from 'vitest';
import type { Task } from '../model/types';
import { makeTask } from '../testing/fixtures';
import { layeredTaskMap } from './lookups';

describe('layeredTaskMap', () => {
  it('hides what a layer removed from the map below, through further layers', () => {
    const [a, b, c] = ['a', 'b', 'c'].map((id) => makeTask({ id }));
    const base = new Map([a!, b!].map((t) => [t.id, t]));
    const layered = layeredTaskMap(layeredTaskMap(base, new Map([['a', undefined]])), new Map([['c', c]]));
    expect([layered.get('a'), layered.has('a'), layered.get('b'), layered.get('c'), layered.size]).toEqual([undefined, false, b, c, 2]);
    expect(base.get('a')).toBe(a);
  });

  it('reads like the plain map after every step of a long run of changes, through its own compaction', () => {
    let plain = new Map<string, Task>();
    let layered: ReadonlyMap<string, Task> = new Map();
    for (let n = 0; n < 2400; n += 1) {
      // Each id is added, then renamed or removed; hundreds of them, so the layer outgrows its limit.
      const id = `t${Math.floor(n / 2) % 700}`;
      const task = n % 4 === 3 ? undefined : makeTask({ id, title: `v${n}` });
      plain = new Map(plain);
      if (task) plain.set(id, task);
      else plain.delete(id);
      layered = layeredTaskMap(layered, new Map([[id, task]]));
      expect([layered.get(id), layered.has(id), layered.has('t-never')]).toEqual([plain.get(id), plain.has(id), false]);
      if (n % 97 === 0) expect(new Map(layered)).toEqual(plain);
    }
    expect([layered.size, [...layered.keys()].sort()]).toEqual([plain.size, [...plain.keys()].sort()]);
  });
});
