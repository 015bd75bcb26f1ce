import { memo, type CSSProperties, type DragEvent, type MouseEvent } from 'react';
import { taskHoverText } from '../../rules/days';
import { classes, clearHover, hoverOverdue, projectColor, timeboxMeta } from './content';
import { MetaParts, StatusMarks, TaskTags } from './MetaParts';
import { tagDropTarget } from '../dnd/tagDrop';
import type { TagDropCallbacks, TaskDrawing } from './taskDrawing';
import { offerDrag } from '../dnd/dragState';

export interface TimeboxCardCallbacks extends TagDropCallbacks {
  onOpenTask(taskId: string): void;
  onTaskMenu(event: MouseEvent, taskId: string): void;
  /** A task drag starts from the card; the event carries the source for its drag marks. */
  onTaskDragStart(event: DragEvent, taskId: string): void;
  onTaskDragEnd(event: DragEvent): void;
}

export interface TimeboxCardProps extends TimeboxCardCallbacks, TaskDrawing {}

/** A task in the list beside the planner, to be dragged onto a slot. */
export const TimeboxCard = memo(function TimeboxCard(props: TimeboxCardProps) {
  const { task, project, selected, display, today, tagColors, hoverProps } = props;
  const meta = timeboxMeta(task, project, display, today, true);
  const onDragStart = (event: DragEvent) => {
    offerDrag(event, task.id);
    props.onTaskDragStart(event, task.id);
  };
  return (
    <div
      className={classes('tb-task-card', selected && 'task-selected')}
      data-task-id={task.id}
      style={{ '--accent': projectColor(project) } as CSSProperties}
      draggable
      onDragStart={onDragStart}
      onDragEnd={props.onTaskDragEnd}
      {...tagDropTarget(task.id, props.onTagDrop)}
      onClick={() => props.onOpenTask(task.id)}
      onContextMenu={(event) => props.onTaskMenu(event, task.id)}
      // The hover text is built only when it is needed: dates are costly to format for every card.
      onMouseEnter={() => hoverProps(task.title, taskHoverText(task, hoverOverdue(task, today), today), task.tags).onMouseEnter()}
      onMouseLeave={() => clearHover(hoverProps)}
    >
      <div className="tb-task-content">
        <div className="tb-task-top">
          <span className="tb-task-title">{task.title}</span>
          <StatusMarks task={task} display={display} />
        </div>
        {(meta.length > 0 || (display.showTags && task.tags.length > 0)) && (
          <div className="tb-task-meta">
            <MetaParts items={meta} afterProject={<TaskTags className="tb-task-tags" task={task} display={display} colors={tagColors} />} />
          </div>
        )}
      </div>
    </div>
  );
});
