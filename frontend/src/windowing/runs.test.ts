import { describe, expect, it } from 'vitest';
import { makeTask } from '../testing/fixtures';
import type { TimelineRow } from '../rules/timeline/rowList';
import { cutRuns, runCutter } from './runs';

const rowsOf = (ids: string[]): TimelineRow[] => ids.map((id) => ({ kind: 'task', task: makeTask({ id }) }));
const ids = (runs: readonly (readonly TimelineRow[])[]) => runs.map((run) => run.map((row) => (row.kind === 'task' ? row.task.id : row.kind)));

describe('rows in runs', () => {
  const rows = rowsOf(['a', 'b', 'c', 'd', 'e', 'f', 'g']);

  it('cuts the rows in order into runs of the size, the last one shorter', () => {
    expect(ids(cutRuns(rows, 3))).toEqual([['a', 'b', 'c'], ['d', 'e', 'f'], ['g']]);
    expect(cutRuns([], 3)).toEqual([]);
  });

  it('keeps each run that holds the same rows as before and makes anew only those that changed', () => {
    const before = cutRuns(rows, 3);
    const changed = [...rows];
    changed[4] = { kind: 'task', task: makeTask({ id: 'e' }) };
    const after = cutRuns(changed, 3, before);
    expect(after.map((run, i) => run === before[i])).toEqual([true, false, true]);
    // A row taken out shifts every run after it.
    const shorter = cutRuns([...rows.slice(0, 1), ...rows.slice(2)], 3, before);
    expect(shorter.map((run, i) => run === before[i])).toEqual([false, false]);
    expect(ids(shorter)).toEqual([
      ['a', 'c', 'd'],
      ['e', 'f', 'g'],
    ]);
  });

  it('gives the same runs for the same list, and steps from the runs it made last', () => {
    const cut = runCutter<TimelineRow>(3);
    const first = cut(rows);
    expect(cut(rows)).toBe(first);
    const next = cut([...rows, ...rowsOf(['h'])]);
    expect(next.map((run, i) => run === first[i])).toEqual([true, true, false]);
    expect(ids(next)[2]).toEqual(['g', 'h']);
  });
});
