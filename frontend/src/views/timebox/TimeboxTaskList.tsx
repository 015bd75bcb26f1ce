import { memo } from 'react';
import { sectionsOf } from '../../windowing/sections';
import { CardSection } from './CardRun';
import type { TimeboxTaskListProps } from './taskListProps';

export type { TaskListData, TimeboxTaskListProps } from './taskListProps';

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
        {sectionsOf(runs).map((section) => (
          <CardSection key={section.first} first={section.first} runs={section.runs} today={today} hoverProps={hoverProps} {...shared} />
        ))}
      </div>
    </>
  );
});
