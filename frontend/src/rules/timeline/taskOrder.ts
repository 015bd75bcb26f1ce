// The timeline's part in keyboard control: the order the arrow keys walk. The neighbour in it is
// `neighbourInList` and the one-day nudge `nudgedDates`, shared with the other views.
import type { TimelineRow } from './rowList';

/** The ids of the task rows, top to bottom. */
export function taskRowIds(rows: readonly TimelineRow[]): string[] {
  const ids: string[] = [];
  for (const row of rows) if (row.kind === 'task') ids.push(row.task.id);
  return ids;
}
