import { Fragment, memo } from 'react';
import type { Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { scheduleGroupLabel } from '../../rules/focus';
import type { HoverProps } from '../hover';
import { classes } from './content';
import { TimeboxCard, type TimeboxCardCallbacks } from './TimeboxCard';

/** What the list draws, besides its callbacks. */
export interface TaskListData {
  /** The timebox task list with the search applied, in its order. */
  tasks: readonly Task[];
  projectById: ReadonlyMap<string, Project>;
  selectedTaskId: string | undefined;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  hoverProps: HoverProps;
}

export interface TimeboxTaskListProps extends TaskListData, TimeboxCardCallbacks {}

/**
 * The tasks to plan, a divider with the schedule group above each change of group. Drags on the
 * grid leave every prop the same, so the list is not drawn again while a block moves.
 */
export const TimeboxTaskList = memo(function TimeboxTaskList({
  tasks,
  projectById,
  selectedTaskId,
  display,
  today,
  tagColors,
  hoverProps,
  ...callbacks
}: TimeboxTaskListProps) {
  let previous: string | undefined;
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
      <div className="tb-sidebar-list">
        {tasks.length === 0 && <div className="tb-empty">No timebox tasks</div>}
        {tasks.map((task) => {
          const label = scheduleGroupLabel(task, today);
          const divider = label !== previous;
          previous = label;
          return (
            <Fragment key={task.id}>
              {divider && <div className={classes('tb-group-divider', label === 'Overdue' && 'tb-group-overdue')}>{label}</div>}
              <TimeboxCard
                task={task}
                project={projectById.get(task.projectId)}
                selected={task.id === selectedTaskId}
                display={display}
                today={today}
                tagColors={tagColors}
                hoverProps={hoverProps}
                {...callbacks}
              />
            </Fragment>
          );
        })}
      </div>
    </>
  );
});
