// The timebox task list in runs of cards, each card marked with the schedule group divider that
// goes before it. A run whose cards and dividers are as before is the same array, so a change draws
// again only the runs it touched, and the list a view switch draws is ready before the switch.
import type { Task } from '../../model/types';
import { cutRuns, type Runs } from '../../windowing/runs';
import { scheduleGroupLabel } from '../focus';

/** A card of the list, with the schedule group divider that goes before it when its group starts. */
export interface ListEntry {
  task: Task;
  divider: string | null;
}

export type ListRuns = Runs<ListEntry>;

/** Cards are drawn in runs of this many; a run far from view waits as an empty box. */
export const CARDS_PER_RUN = 25;

/** The list's cards in runs; a run of the same cards and dividers as its place in `previous` is that run. */
export function listRuns(tasks: readonly Task[], today: string, previous: ListRuns = []): ListRuns {
  const entries: ListEntry[] = [];
  let group: string | undefined;
  for (const task of tasks) {
    const label = scheduleGroupLabel(task, today);
    entries.push({ task, divider: label !== group ? label : null });
    group = label;
  }
  return cutRuns(entries, CARDS_PER_RUN, previous, sameEntry);
}

const sameEntry = (a: ListEntry, b: ListEntry) => a.task === b.task && a.divider === b.divider;
