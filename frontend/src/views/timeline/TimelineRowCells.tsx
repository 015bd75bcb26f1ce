import { memo, type CSSProperties } from 'react';
import type { Area, Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { taskHoverText } from '../../rules/days';
import { barSpan, collapsedBars } from '../../rules/timeline/bars';
import type { TimelineRow } from '../../rules/timeline/rowList';
import { rowLabel, rowLineProject } from '../../rules/timeline/rows';
import type { BarPreviews } from './barPreview';
import type { TimelineHandlers } from './handlers';
import { CollapsedBar, TimelineBar } from './TimelineBar';

// The cells of one timeline row on the grid of its run: its label, a row line or area shading, and its bars.
const labelStyle = (gridRow: number, borderColor: string | undefined): CSSProperties => ({
  gridRow,
  gridColumn: 1,
  ...(borderColor ? { borderLeft: `3px solid ${borderColor}` } : null),
});

const acrossDays = (gridRow: number, dayCount: number): CSSProperties => ({ gridRow, gridColumn: `2 / ${dayCount + 2}` });

function RowLine({ projectId, gridRow, dayCount, handlers }: { projectId: string; gridRow: number; dayCount: number; handlers: TimelineHandlers }) {
  return (
    <div className="tl-row-line" data-project-id={projectId} style={acrossDays(gridRow, dayCount)} {...handlers.taskDrop('row-line', projectId)} />
  );
}

interface HeaderRowProps {
  row: Exclude<TimelineRow, { kind: 'task' }>;
  gridRow: number;
  dayCount: number;
  indexOf: ReadonlyMap<string, number>;
  today: string;
  inboxArea: Area | undefined;
  projectById: ReadonlyMap<string, Project>;
  /** Given only to a collapsed project, whose mini bars mark the open task. */
  selectedTaskId: string | undefined;
  handlers: TimelineHandlers;
}

export const HeaderRow = memo(function HeaderRow({
  row,
  gridRow,
  dayCount,
  indexOf,
  today,
  inboxArea,
  projectById,
  selectedTaskId,
  handlers,
}: HeaderRowProps) {
  const label = rowLabel(row, inboxArea, today);
  const lineProject = rowLineProject(row);
  const hover = 'body' in label.hover ? label.hover : undefined;
  const drop = label.dropProjectId ? handlers.taskDrop('label', label.dropProjectId) : undefined;
  const project = row.kind === 'project-header' ? row.project : undefined;
  return (
    <>
      <div
        className={label.className}
        style={labelStyle(gridRow, label.borderColor)}
        onClick={() => handlers.labelClick(label.action)}
        {...(hover ? handlers.hoverProps(hover.title, hover.body) : null)}
        {...drop}
      >
        <span className="collapse-arrow">{label.arrow}</span>
        <span>{label.text}</span>
        {label.countText && <span className="tl-task-count">{label.countText}</span>}
      </div>
      {lineProject ? (
        <RowLine projectId={lineProject} gridRow={gridRow} dayCount={dayCount} handlers={handlers} />
      ) : (
        <div className="tl-area-bg" style={acrossDays(gridRow, dayCount)} />
      )}
      {row.kind === 'project-header' &&
        row.collapsed &&
        collapsedBars(row.tasks, indexOf, today).map(({ task, span }) => (
          <CollapsedBar
            key={task.id}
            task={task}
            project={projectById.get(task.projectId) ?? project}
            span={span}
            gridRow={gridRow}
            selected={task.id === selectedTaskId}
            today={today}
            handlers={handlers}
          />
        ))}
    </>
  );
});

interface TaskRowProps {
  task: Task;
  project: Project | undefined;
  gridRow: number;
  dayCount: number;
  indexOf: ReadonlyMap<string, number>;
  today: string;
  selected: boolean;
  expanded: boolean;
  display: DisplayToggles;
  tagColors: ReadonlyMap<string, string>;
  handlers: TimelineHandlers;
  previews: BarPreviews;
}

export const TaskRow = memo(function TaskRow(props: TaskRowProps) {
  const { task, gridRow, today, handlers } = props;
  const label = rowLabel({ kind: 'task', task }, undefined, today);
  const overdue = 'overdue' in label.hover && label.hover.overdue;
  const span = barSpan(task, props.indexOf, today);
  return (
    <>
      <div
        className={label.className}
        style={labelStyle(gridRow, undefined)}
        data-task-id={task.id}
        draggable
        onDragStart={(event) => handlers.taskDragStart(event, task.id)}
        onDragEnd={handlers.taskDragEnd}
        onClick={() => handlers.labelClick(label.action)}
        onContextMenu={(event) => handlers.taskContextMenu(event, task.id)}
        onMouseEnter={() => handlers.hoverProps(task.title, taskHoverText(task, overdue, today), task.tags).onMouseEnter()}
        onMouseLeave={handlers.hoverEnd}
      >
        <span className={task.status === 'completed' ? 'tl-task-title strikethrough' : 'tl-task-title'}>{task.title}</span>
      </div>
      <RowLine projectId={task.projectId} gridRow={gridRow} dayCount={props.dayCount} handlers={handlers} />
      {span && (
        <TimelineBar
          task={task}
          project={props.project}
          start={span.start}
          end={span.end}
          gridRow={gridRow}
          selected={props.selected}
          expanded={props.expanded}
          display={props.display}
          today={today}
          tagColors={props.tagColors}
          handlers={handlers}
          previews={props.previews}
        />
      )}
    </>
  );
});
