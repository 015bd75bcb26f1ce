// The runs kept in sections: a section far from view waits as one stand-in, so tens of thousands
// of rows or cards give the browser a few dozen boxes to lay out and watch rather than one per
// run. The Timeline's rows and the timebox list keep theirs so.
import { sameItems } from '../rules/lookups';

export const RUNS_PER_SECTION = 16;

/** The runs in sections, each with the index of its first run in the list. */
export function sectionsOf<R>(runs: readonly R[]): { first: number; runs: readonly R[] }[] {
  const sections: { first: number; runs: readonly R[] }[] = [];
  for (let first = 0; first < runs.length; first += RUNS_PER_SECTION) sections.push({ first, runs: runs.slice(first, first + RUNS_PER_SECTION) });
  return sections;
}

/** How many sections a list of `items` in runs of `perRun` makes. */
export const sectionCount = (items: number, perRun: number) => Math.ceil(Math.ceil(items / perRun) / RUNS_PER_SECTION);

/** A section's memo comparison: the same props, and the same runs, each kept while its items are. */
export function sameSection<P extends { runs: readonly unknown[] }>(before: P, after: P): boolean {
  for (const key of Object.keys(after) as (keyof P)[]) {
    if (key === 'runs' ? !sameItems(before.runs, after.runs) : before[key] !== after[key]) return false;
  }
  return true;
}
