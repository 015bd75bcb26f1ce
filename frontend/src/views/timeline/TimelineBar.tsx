import { memo, type CSSProperties, type MouseEvent } from 'react';
import type { Project, Task } from '../../model/types';
import { statusColors } from '../../model/tables';
import type { DisplayToggles } from '../../prefs/prefs';
import { taskHoverText } from '../../rules/days';
import {
  barClassName,
  barColors,
  barMarks,
  barMeta,
  checklistCounter,
  checklistHover,
  isBarOverdue,
  spanDays,
  type Span,
} from '../../rules/timeline/bars';
import { TagBadge } from '../TagBadge';
import { useBarPreview, type BarPreview, type BarPreviews } from './barPreview';
import type { TimelineHandlers } from './handlers';
import { PauseIcon } from '../icons';

export interface TimelineBarProps {
  task: Task;
  project: Project | undefined;
  /** Grid lines of the bar as drawn from the task. */
  start: number;
  end: number;
  gridRow: number;
  selected: boolean;
  expanded: boolean;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  handlers: TimelineHandlers;
  previews: BarPreviews;
}

const stop = (event: MouseEvent) => event.stopPropagation();

/** The bar's margin on either side, which a width of its own must leave as the grid would. */
const BAR_MARGIN_PX = 2;

/**
 * A preview keeps the bar in its grid columns and only shifts and sizes it: a change of columns
 * would make the browser lay the whole grid out again on every pointer move.
 */
function previewStyle(span: Span, preview: BarPreview | undefined): CSSProperties | null {
  if (!preview) return null;
  const days = preview.end - preview.start;
  const resized = preview.start !== span.start || preview.end !== span.end;
  const along = preview.start === span.start ? `${preview.dx}px` : `calc(${preview.start - span.start} * var(--day-width) + ${preview.dx}px)`;
  return {
    ...(resized ? { justifySelf: 'start', width: `calc(${days} * var(--day-width) - ${2 * BAR_MARGIN_PX}px)` } : null),
    ...(along !== '0px' || preview.dy !== 0 ? { transform: `translate(${along}, ${preview.dy}px)` } : null),
    ...(preview.lifted ? { zIndex: 10, opacity: 0.7 } : null),
  };
}

/** A task's bar. Memoised on values and stable references; a gesture reaches it through `previews` alone. */
export const TimelineBar = memo(function TimelineBar(props: TimelineBarProps) {
  const { task, display, today, handlers, expanded } = props;
  const preview = useBarPreview(props.previews, task.id);
  const span: Span = { start: props.start, end: props.end };
  const shown = preview ?? span;
  const overdue = isBarOverdue(task, today);
  const marks = barMarks(task, display);
  const meta = barMeta(task, display, today, expanded);
  const style: CSSProperties = {
    gridRow: props.gridRow,
    gridColumn: `${span.start} / ${span.end}`,
    ...barColors(props.project),
    ...previewStyle(span, preview),
  };
  return (
    <div
      className={barClassName(task, { selected: props.selected, dragging: preview?.lifted, days: spanDays(shown) })}
      style={style}
      data-task-id={task.id}
      onMouseDown={(event) => {
        if (event.button === 0) handlers.barMouseDown(event, task, span);
      }}
      onClick={() => handlers.barClick(task.id)}
      onContextMenu={(event) => handlers.taskContextMenu(event, task.id)}
      onMouseEnter={() => handlers.hoverProps(task.title, taskHoverText(task, overdue, today), task.tags).onMouseEnter()}
      onMouseLeave={handlers.hoverEnd}
      {...handlers.tagDrop(task)}
    >
      <div
        className="tl-block-edge tl-block-edge-left"
        onMouseDown={(event) => {
          event.stopPropagation();
          if (event.button === 0) handlers.edgeMouseDown(event, task, 'left', span);
        }}
      />
      <div
        className="tl-block-edge tl-block-edge-right"
        onMouseDown={(event) => {
          event.stopPropagation();
          if (event.button === 0) handlers.edgeMouseDown(event, task, 'right', span);
        }}
      />
      {marks.active && <span className="card-active-dot tl-block-active-dot" style={{ background: statusColors.in_progress }} />}
      {marks.paused && (
        <span className="card-pause-icon tl-block-pause-icon">
          <PauseIcon />
        </span>
      )}
      {marks.notes && <span className="card-notes-indicator tl-block-notes-indicator">*</span>}
      <div className="tl-block-title-row">
        <span className="tl-block-title">{task.title}</span>
      </div>
      {meta.length > 0 && (
        <div className="tl-block-meta">
          {meta.map((item) => {
            switch (item.kind) {
              case 'overdue':
                return (
                  <span key="overdue" className="tl-block-overdue">
                    !
                  </span>
                );
              case 'tag':
                return <TagBadge key={`tag:${item.label}`} label={item.label} colors={props.tagColors} className="tag-badge tl-block-tag" />;
              case 'more-tags':
                return <span key="more" className="tag-badge tl-block-tag tag-badge-more">{`+${item.count}`}</span>;
              case 'due':
              case 'when':
                return (
                  <span key={item.kind} className="tl-block-date">
                    {item.text}
                  </span>
                );
              case 'checklist': {
                const counter = checklistCounter(item);
                const hover = checklistHover(item);
                return (
                  <span
                    key="checklist"
                    className="tl-block-checklist"
                    onClick={(event) => {
                      event.stopPropagation();
                      handlers.toggleChecklistExpansion(task.id);
                    }}
                    {...handlers.hoverProps(hover.title, hover.body)}
                  >
                    <span className="tl-check-arrow">{counter.arrow}</span> {counter.text}
                  </span>
                );
              }
            }
          })}
        </div>
      )}
      {display.showChecklist && expanded && task.checklist.length > 0 && (
        <div className="tl-block-checklist-items">
          {task.checklist.map((entry) => (
            <label key={entry.id} className="tl-check-item" onClick={stop} onMouseDown={stop}>
              <input type="checkbox" checked={entry.done} onChange={() => handlers.toggleChecklistItem(task.id, entry.id)} />
              <span className={entry.done ? 'tl-check-done' : undefined}>{entry.text}</span>
            </label>
          ))}
        </div>
      )}
    </div>
  );
});

export interface CollapsedBarProps {
  task: Task;
  project: Project | undefined;
  span: Span;
  gridRow: number;
  selected: boolean;
  today: string;
  handlers: TimelineHandlers;
}

/** A small bar in a collapsed project's header row; a source for task drags, not for bar gestures. */
export const CollapsedBar = memo(function CollapsedBar({ task, project, span, gridRow, selected, today, handlers }: CollapsedBarProps) {
  const overdue = isBarOverdue(task, today);
  return (
    <div
      className={barClassName(task, { selected, collapsed: true })}
      style={{ gridRow, gridColumn: `${span.start} / ${span.end}`, ...barColors(project) }}
      data-task-id={task.id}
      draggable
      onDragStart={(event) => handlers.taskDragStart(event, task.id)}
      onDragEnd={handlers.taskDragEnd}
      onClick={(event) => {
        event.stopPropagation();
        handlers.barClick(task.id);
      }}
      onContextMenu={(event) => handlers.taskContextMenu(event, task.id)}
      onMouseEnter={() => handlers.hoverProps(task.title, taskHoverText(task, overdue, today), task.tags).onMouseEnter()}
      onMouseLeave={handlers.hoverEnd}
    >
      <span className="tl-block-title">{task.title}</span>
    </div>
  );
});
