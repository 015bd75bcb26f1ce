import { memo, type DragEvent, type MouseEvent } from 'react';
import type { TimeBlock } from '../../model/types';
import { taskHoverText } from '../../rules/days';
import { blockGeometry, type Grid } from '../../rules/timebox/slots';
import { clickGuarded, offerDrag } from '../dnd/dragState';
import { classes, clearHover, hoverOverdue, ownClick, META_MIN_HEIGHT, projectColor, slotRange, timeboxMeta } from './content';
import { MetaParts, StatusMarks, TaskTags } from './MetaParts';
import { BlockEdges, RemoveButton, type ResizeCallbacks } from './ResizeHandle';
import { useFollowingHover } from './followingHover';
import { tagDropTarget } from '../dnd/tagDrop';
import type { TagDropCallbacks, TaskDrawing } from './taskDrawing';

export interface TaskBlockCallbacks extends ResizeCallbacks, TagDropCallbacks {
  onOpenTask(taskId: string): void;
  onTaskMenu(event: MouseEvent, taskId: string): void;
  onDragStart(blockId: string, taskId: string): void;
  onDragEnd(): void;
  onUnschedule(blockId: string): void;
}

export interface TaskBlockProps extends TaskBlockCallbacks, TaskDrawing {
  block: TimeBlock;
  grid: Grid;
  slotHeight: number;
}

/** A task planned into slots of the day; titled after its task, coloured after its project. */
export const TaskBlock = memo(function TaskBlock(props: TaskBlockProps) {
  const { block, task, project, grid, slotHeight, selected, display, today, tagColors, hoverProps } = props;
  const range = slotRange(block);
  // The hover text is built only when it is needed: dates are costly to format for every block.
  const hover = useFollowingHover(
    () => {
      const lines = taskHoverText(task, hoverOverdue(task, today), today);
      hoverProps(task.title, lines ? `${range}\n${lines}` : range, task.tags).onMouseEnter();
    },
    () => clearHover(hoverProps),
    [range, task, today],
  );
  const geometry = blockGeometry(block, grid, slotHeight);
  if (!geometry) return null;
  const color = projectColor(project);
  const onDragStart = (event: DragEvent) => {
    offerDrag(event, task.id);
    props.onDragStart(block.id, task.id);
  };
  return (
    <div
      className={classes('tb-block', block.endSlot - block.startSlot === 1 && 'tb-block-short', selected && 'task-selected')}
      data-task-id={task.id}
      style={{ top: geometry.top, height: geometry.height, background: `${color}44`, borderLeft: `3px solid ${color}` }}
      draggable
      onDragStart={onDragStart}
      onDragEnd={props.onDragEnd}
      {...tagDropTarget(task.id, props.onTagDrop)}
      onClick={() => clickGuarded() || props.onOpenTask(task.id)}
      onContextMenu={(event) => props.onTaskMenu(event, task.id)}
      {...hover}
    >
      <div className="tb-block-title">
        <span className="tb-block-title-text">{task.title}</span>
        <StatusMarks task={task} display={display} />
      </div>
      {geometry.height >= META_MIN_HEIGHT && (
        <div className="tb-block-meta">
          <span className="tb-block-time">{range}</span>
          <MetaParts items={timeboxMeta(task, project, display, today, false)} />
          <TaskTags className="tb-block-tags" task={task} display={display} colors={tagColors} />
        </div>
      )}
      <BlockEdges
        {...props}
        id={block.id}
        labels={['Resize timebox bottom', 'Resize timebox top']}
        remove={
          <RemoveButton onClick={ownClick(() => props.onUnschedule(block.id))} hover={hoverProps('Remove', 'Remove this task from the schedule.')} />
        }
      />
    </div>
  );
});
