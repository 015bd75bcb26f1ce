import { memo, useState, type CSSProperties, type DragEvent, type MouseEvent } from 'react';
import type { Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { taskHoverText } from '../../rules/days';
import type { HoverProps } from '../hover';
import { TagBadge } from '../TagBadge';
import { classes, hoverOverdue, projectColor, timeboxMeta } from './content';
import { MetaParts, StatusMarks } from './MetaParts';

export interface TimeboxCardCallbacks {
  onOpenTask(taskId: string): void;
  onTaskMenu(event: MouseEvent, taskId: string): void;
  /** A task drag starts from the card; the event carries the source for its drag marks. */
  onTaskDragStart(event: DragEvent, taskId: string): void;
  onTaskDragEnd(event: DragEvent): void;
  draggedTag(): string | null;
  onTagDrop(taskId: string, label: string): void;
}

export interface TimeboxCardProps extends TimeboxCardCallbacks {
  task: Task;
  project: Project | undefined;
  selected: boolean;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  hoverProps: HoverProps;
}

/** A task in the list beside the planner, to be dragged onto a slot. */
export const TimeboxCard = memo(function TimeboxCard(props: TimeboxCardProps) {
  const { task, project, selected, display, today, tagColors, hoverProps } = props;
  const [tagTarget, setTagTarget] = useState(false);
  const meta = timeboxMeta(task, project, display, today, true);
  const onDragStart = (event: DragEvent) => {
    event.dataTransfer.setData('text/plain', task.id);
    event.dataTransfer.effectAllowed = 'move';
    props.onTaskDragStart(event, task.id);
  };
  const onDragOver = (event: DragEvent) => {
    if (props.draggedTag() === null) return;
    event.preventDefault();
    setTagTarget(true);
  };
  const onDrop = (event: DragEvent) => {
    const label = props.draggedTag();
    if (label === null) return;
    event.preventDefault();
    setTagTarget(false);
    props.onTagDrop(task.id, label);
  };
  return (
    <div
      className={classes('tb-task-card', selected && 'task-selected', tagTarget && 'tag-drop-target')}
      data-task-id={task.id}
      style={{ '--accent': projectColor(project) } as CSSProperties}
      draggable
      onDragStart={onDragStart}
      onDragEnd={props.onTaskDragEnd}
      onDragOver={onDragOver}
      onDragLeave={() => setTagTarget(false)}
      onDrop={onDrop}
      onClick={() => props.onOpenTask(task.id)}
      onContextMenu={(event) => props.onTaskMenu(event, task.id)}
      // The hover text is built only when it is needed: dates are costly to format for every card.
      onMouseEnter={() => hoverProps(task.title, taskHoverText(task, hoverOverdue(task, today), today), task.tags).onMouseEnter()}
      onMouseLeave={() => hoverProps('', '').onMouseLeave()}
    >
      <div className="tb-task-content">
        <div className="tb-task-top">
          <span className="tb-task-title">{task.title}</span>
          <StatusMarks task={task} display={display} />
        </div>
        {meta.length > 0 && (
          <div className="tb-task-meta">
            <MetaParts items={meta} />
          </div>
        )}
        {display.showTags && task.tags.length > 0 && (
          <div className="tb-task-tags">
            {task.tags.map((label) => (
              <TagBadge key={label} label={label} colors={tagColors} />
            ))}
          </div>
        )}
      </div>
    </div>
  );
});
