import { describe, expect, it } from 'vitest';
import { makeTask } from '../../testing/fixtures';
import { CARDS_PER_RUN, listRuns } from './listRuns';

const TODAY = '2026-03-04';
const dividers = (runs: ReturnType<typeof listRuns>) => runs.flat().flatMap((e) => (e.divider ? [`${e.divider}@${e.task.id}`] : []));

describe('list runs', () => {
  const tasks = [...Array.from({ length: CARDS_PER_RUN + 1 }, (_, i) => makeTask({ id: `today-${i}`, when: 'Today' })), makeTask({ id: 'later' })];

  it('cuts the list into runs and marks a divider only where the group changes, across runs too', () => {
    const runs = listRuns(tasks, TODAY);
    expect(runs.map((r) => r.length)).toEqual([CARDS_PER_RUN, 2]);
    expect(dividers(runs)).toEqual(['Today@today-0', 'Someday@later']);
    expect(listRuns([], TODAY)).toEqual([]);
  });

  it('keeps each run whose cards and dividers are as before', () => {
    const before = listRuns(tasks, TODAY);
    const renamed = tasks.map((t) => (t.id === 'later' ? { ...t, title: 'Renamed' } : t));
    const after = listRuns(renamed, TODAY, before);
    expect(after.map((run, i) => run === before[i])).toEqual([true, false]);
    // The same cards under another group: the divider moves, so the run is made anew.
    const moved = tasks.map((t) => (t.id === 'today-25' ? { ...t, when: undefined } : t));
    const regrouped = listRuns(moved, TODAY, before);
    expect(regrouped.map((run, i) => run === before[i])).toEqual([true, false]);
    expect(dividers(regrouped)).toEqual(['Today@today-0', 'Someday@today-25']);
  });
});
