// The timeline's rows in runs of a fixed size, each run drawn as a grid of its own. A run that holds
// the same rows as before is the same array, so a change draws again only the runs it touched
// without comparing every run of a long list where it is drawn.
import type { TimelineRow } from './rowList';

export type RowRuns = readonly (readonly TimelineRow[])[];

/** `rows` in runs of `size`; a run of the same rows as the run in its place in `previous` is that run. */
export function rowRuns(rows: readonly TimelineRow[], size: number, previous: RowRuns = []): RowRuns {
  const runs: (readonly TimelineRow[])[] = [];
  for (let first = 0; first < rows.length; first += size) {
    const before = previous[runs.length];
    runs.push(before && holdsRowsAt(before, rows, first, size) ? before : rows.slice(first, first + size));
  }
  return runs;
}

// Compared in place: slicing every run of a long list to compare it costs more than the change.
function holdsRowsAt(run: readonly TimelineRow[], rows: readonly TimelineRow[], first: number, size: number): boolean {
  if (run.length !== Math.min(size, rows.length - first)) return false;
  for (let i = 0; i < run.length; i += 1) if (run[i] !== rows[first + i]) return false;
  return true;
}

/** A cutter that remembers the runs it made last, for a view that cuts one row list after another. */
export function rowRunCutter(size: number): (rows: readonly TimelineRow[]) => RowRuns {
  let last: { rows: readonly TimelineRow[]; runs: RowRuns } | undefined;
  return (rows) => {
    if (last?.rows !== rows) last = { rows, runs: rowRuns(rows, size, last?.runs) };
    return last.runs;
  };
}
