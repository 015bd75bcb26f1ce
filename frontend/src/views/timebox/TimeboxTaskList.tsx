import { memo } from 'react';
import { CardSection } from './CardRun';
import type { TimeboxTaskListProps } from './taskListProps';

export type { TaskListData, TimeboxTaskListProps } from './taskListProps';

/** Runs of cards are kept in sections of this many, each waiting as one stand-in while far from view. */
const RUNS_PER_SECTION = 16;

/** The index of each section's first run. */
const sections = (runCount: number) => Array.from({ length: Math.ceil(runCount / RUNS_PER_SECTION) }, (_, i) => i * RUNS_PER_SECTION);

/**
 * The tasks to plan, a divider with the schedule group above each change of group. Drags on the
 * grid leave every prop the same, so the list is not drawn again while a block moves.
 */
export const TimeboxTaskList = memo(function TimeboxTaskList({ runs, today, hoverProps, ...shared }: TimeboxTaskListProps) {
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
        {runs.length === 0 && <div className="tb-empty">No timebox tasks</div>}
        {sections(runs.length).map((first) => (
          <CardSection
            key={first}
            first={first}
            runs={runs.slice(first, first + RUNS_PER_SECTION)}
            today={today}
            hoverProps={hoverProps}
            {...shared}
          />
        ))}
      </div>
    </>
  );
});
