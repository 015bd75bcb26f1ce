// Long lists are drawn in runs: slices of a fixed size, each drawn together. A run that holds the
// same items as before is the same array, so a change draws again only the runs it touched,
// without comparing every run of a long list where it is drawn.

export type Runs<T> = readonly (readonly T[])[];

const identical = <T>(a: T, b: T) => a === b;

/** `items` in runs of `size`, the last one shorter; a run whose items are `same` as those of the run in its place in `previous` is that run. */
export function cutRuns<T>(items: readonly T[], size: number, previous: Runs<T> = [], same: (a: T, b: T) => boolean = identical): Runs<T> {
  const runs: (readonly T[])[] = [];
  for (let first = 0; first < items.length; first += size) {
    const before = previous[runs.length];
    runs.push(before && holdsAt(before, items, first, size, same) ? before : items.slice(first, first + size));
  }
  return runs;
}

// Compared in place: slicing every run of a long list to compare it costs more than the change.
function holdsAt<T>(run: readonly T[], items: readonly T[], first: number, size: number, same: (a: T, b: T) => boolean): boolean {
  if (run.length !== Math.min(size, items.length - first)) return false;
  for (let i = 0; i < run.length; i += 1) if (!same(run[i]!, items[first + i]!)) return false;
  return true;
}

/** A cutter that remembers the runs it made last, for a view that cuts one list after another. */
export function runCutter<T>(size: number): (items: readonly T[]) => Runs<T> {
  let last: { items: readonly T[]; runs: Runs<T> } | undefined;
  return (items) => {
    if (last?.items !== items) last = { items, runs: cutRuns(items, size, last?.runs) };
    return last.runs;
  };
}
