import { memo, useMemo } from 'react';
import type { Task } from '../../model/types';
import { scheduleGroupLabel } from '../../rules/focus';
import { CardRun, CARDS_PER_RUN, nearListTop, type ListEntry } from './CardRun';
import type { TimeboxTaskListProps } from './taskListProps';

export type { TaskListData, TimeboxTaskListProps } from './taskListProps';

/** The list's cards in runs, each card marked with the divider that starts its schedule group. */
export function listRuns(tasks: readonly Task[], today: string): ListEntry[][] {
  const runs: ListEntry[][] = [];
  let previous: string | undefined;
  tasks.forEach((task, i) => {
    const label = scheduleGroupLabel(task, today);
    if (i % CARDS_PER_RUN === 0) runs.push([]);
    runs.at(-1)!.push({ task, divider: label !== previous ? label : null });
    previous = label;
  });
  return runs;
}

/**
 * The tasks to plan, a divider with the schedule group above each change of group. Drags on the
 * grid leave every prop the same, so the list is not drawn again while a block moves.
 */
export const TimeboxTaskList = memo(function TimeboxTaskList({ tasks, today, hoverProps, ...shared }: TimeboxTaskListProps) {
  const runs = useMemo(() => listRuns(tasks, today), [tasks, today]);
  return (
    <>
      <div
        className="tb-sidebar-header"
        {...hoverProps(
          'Timebox Tasks',
          'Tasks available for scheduling into time blocks.\nUse the Focus filters to control which tasks appear.\nDouble-click the timeline to create time blocks.',
        )}
      >
        TIMEBOX TASKS
      </div>
      {/* Focusable, so the keyboard can scroll the list as well. */}
      <div className="tb-sidebar-list" role="region" aria-label="Timebox tasks" tabIndex={0}>
        {tasks.length === 0 && <div className="tb-empty">No timebox tasks</div>}
        {runs.map((entries, i) => (
          <CardRun key={i} entries={entries} atTop={nearListTop(i, window.innerHeight)} today={today} hoverProps={hoverProps} {...shared} />
        ))}
      </div>
    </>
  );
});
