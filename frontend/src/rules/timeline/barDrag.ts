// The arithmetic of the bar gestures on the timeline: moving a bar along the days, dragging it to
// another project's row, and pulling either of its edges. Each gesture is a value that the
// pointer events step along; its release yields the one task patch to send, if any.
import type { Task, TaskPatch } from '../../model/types';
import { addDays } from '../days';
import type { Span } from './bars';
import { validDay, effectiveStartDay } from './dayRange';

/** Pixels the pointer must travel before a press on a bar becomes a drag. */
export const DRAG_THRESHOLD = 4;
/** Pixels the pointer must travel before a press on an edge becomes a resize. */
export const RESIZE_THRESHOLD = 3;

/** Whole days travelled, halves rounded upwards. */
export function dayOffset(dx: number, dayWidth: number): number {
  return Math.round(dx / dayWidth) + 0;
}

export type DragAxis = 'horizontal' | 'vertical';

/** The axis a drag commits to once it passes the threshold; more sideways than up or down is horizontal. */
export function dragAxis(dx: number, dy: number): DragAxis | undefined {
  const ax = Math.abs(dx);
  const ay = Math.abs(dy);
  if (ax < DRAG_THRESHOLD && ay < DRAG_THRESHOLD) return undefined;
  return ax >= ay ? 'horizontal' : 'vertical';
}

/** What a release hands back: the patch to send, if any, and whether the click after it is ignored. */
export interface Release {
  patch: TaskPatch | undefined;
  clickGuard: boolean;
}

/** Both dates moved by `offset` days: the start day (so "Today" becomes a day) and the deadline. */
export function movePatch(task: Pick<Task, 'when' | 'deadline'>, offset: number, today: string): TaskPatch | undefined {
  if (offset === 0) return undefined;
  const patch: TaskPatch = {};
  const start = effectiveStartDay(task, today);
  const deadline = validDay(task.deadline);
  if (start) patch.when = addDays(start, offset);
  if (deadline) patch.deadline = addDays(deadline, offset);
  return start || deadline ? patch : undefined;
}

/** The project change of a drop on a row line; nothing over no line or over the task's own project. */
export function projectPatch(task: Pick<Task, 'projectId'>, target: string | undefined): TaskPatch | undefined {
  return target && target !== task.projectId ? { projectId: target } : undefined;
}

/** A row line's vertical extent on the page. */
export interface Extent {
  top: number;
  bottom: number;
}

/**
 * The position of the first of `count` row lines whose extent holds the height `y`, or -1. The
 * lines run down the page in order, so `extentOf` is read for a handful of them only: they are
 * measured at the moment of asking, wherever a scroll has taken them.
 */
export function rowLineAt(count: number, extentOf: (index: number) => Extent, y: number): number {
  let low = 0;
  let high = count;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (extentOf(middle).bottom < y) low = middle + 1;
    else high = middle;
  }
  return low < count && extentOf(low).top <= y ? low : -1;
}

export interface BarDrag {
  taskId: string;
  originX: number;
  originY: number;
  /** The bar's columns when the press began. */
  span: Span;
  /** Unset until the pointer passes the threshold. */
  axis: DragAxis | undefined;
  /** Days travelled, while horizontal. */
  offset: number;
  /** Pixels travelled up or down, while vertical. */
  dy: number;
}

export function startBarDrag(taskId: string, x: number, y: number, span: Span): BarDrag {
  return { taskId, originX: x, originY: y, span, axis: undefined, offset: 0, dy: 0 };
}

/** The drag after a pointer move to (x, y); the same object when nothing changed. */
export function moveBarDrag(drag: BarDrag, x: number, y: number, dayWidth: number): BarDrag {
  const dx = x - drag.originX;
  const dy = y - drag.originY;
  const axis = drag.axis ?? dragAxis(dx, dy);
  if (axis === undefined) return drag;
  if (axis === 'horizontal') {
    const offset = dayOffset(dx, dayWidth);
    return axis === drag.axis && offset === drag.offset ? drag : { ...drag, axis, offset };
  }
  return axis === drag.axis && dy === drag.dy ? drag : { ...drag, axis, dy };
}

/**
 * How far the bar is shown shifted while the drag runs, in pixels: whole days along, the pointer's
 * own travel up or down. A shift, not new columns: it moves the bar without laying out the grid again.
 */
export function barDragShift(drag: BarDrag, dayWidth: number): { dx: number; dy: number } {
  if (drag.axis === 'horizontal') return { dx: drag.offset * dayWidth, dy: 0 };
  if (drag.axis === 'vertical') return { dx: 0, dy: drag.dy };
  return { dx: 0, dy: 0 };
}

/**
 * The end of a bar drag. Before the threshold nothing happens and the click that follows opens the
 * task; after it that click is ignored. `target` is the project of the row line under the pointer.
 */
export function releaseBarDrag(
  drag: BarDrag,
  task: Pick<Task, 'when' | 'deadline' | 'projectId'>,
  today: string,
  target: string | undefined,
): Release {
  switch (drag.axis) {
    case undefined:
      return { patch: undefined, clickGuard: false };
    case 'horizontal':
      return { patch: movePatch(task, drag.offset, today), clickGuard: true };
    case 'vertical':
      return { patch: projectPatch(task, target), clickGuard: true };
  }
}

export type Edge = 'left' | 'right';
type DateField = 'when' | 'deadline';

/** The two ends of a bar as its dates and the fields they are written to. */
export interface ResizeFrame {
  /** The task has both a start day and a deadline. */
  both: boolean;
  startDate: string;
  endDate: string;
  startField: DateField;
  endField: DateField;
  /** With a single date, the field that holds it. */
  heldField: DateField | undefined;
}

/**
 * The ends of the task's bar. With both dates the earlier is the start, whichever field holds it;
 * a single date is both ends, and then the left edge writes `when` and the right `deadline`.
 */
export function resizeFrame(task: Pick<Task, 'when' | 'deadline'>, today: string): ResizeFrame | undefined {
  const start = effectiveStartDay(task, today);
  const deadline = validDay(task.deadline);
  if (start && deadline) {
    const reversed = start > deadline;
    return reversed
      ? { both: true, startDate: deadline, endDate: start, startField: 'deadline', endField: 'when', heldField: undefined }
      : { both: true, startDate: start, endDate: deadline, startField: 'when', endField: 'deadline', heldField: undefined };
  }
  const only = start ?? deadline;
  if (!only) return undefined;
  return { both: false, startDate: only, endDate: only, startField: 'when', endField: 'deadline', heldField: start ? 'when' : 'deadline' };
}

/** The date written by pulling `edge` by `offset` days; none when the two dates would cross. */
export function resizePatch(frame: ResizeFrame, edge: Edge, offset: number): TaskPatch | undefined {
  if (offset === 0) return undefined;
  if (edge === 'left') {
    const day = addDays(frame.startDate, offset);
    return !frame.both || day <= frame.endDate ? { [frame.startField]: day } : undefined;
  }
  const day = addDays(frame.endDate, offset);
  return !frame.both || day >= frame.startDate ? { [frame.endField]: day } : undefined;
}

export interface EdgeResize {
  taskId: string;
  edge: Edge;
  frame: ResizeFrame;
  originX: number;
  span: Span;
  /** The pointer has passed the threshold. */
  began: boolean;
  offset: number;
  /** The columns shown now. */
  shown: Span;
}

export function startEdgeResize(
  task: Pick<Task, 'id' | 'when' | 'deadline'>,
  edge: Edge,
  x: number,
  span: Span,
  today: string,
): EdgeResize | undefined {
  const frame = resizeFrame(task, today);
  if (!frame) return undefined;
  return { taskId: task.id, edge, frame, originX: x, span, began: false, offset: 0, shown: span };
}

/**
 * The columns a resize by `offset` shows. With two dates an edge stops short of crossing the other
 * (the bar keeps its last shape); a single-date bar shows the dates the release will write: the
 * date itself moves when the edge writes its own field, else the bar stretches from it.
 */
function resizedColumns(resize: EdgeResize, offset: number): Span {
  const { span, frame, edge } = resize;
  if (frame.both) {
    if (edge === 'left') return span.start + offset < span.end ? { start: span.start + offset, end: span.end } : resize.shown;
    return span.end + offset > span.start ? { start: span.start, end: span.end + offset } : resize.shown;
  }
  const written = edge === 'left' ? frame.startField : frame.endField;
  const moved = span.start + offset;
  if (written === frame.heldField) return { start: moved, end: moved + 1 };
  return { start: Math.min(span.start, moved), end: Math.max(span.start, moved) + 1 };
}

/** The resize after a pointer move to `x`; the same object when nothing changed. */
export function moveEdgeResize(resize: EdgeResize, x: number, dayWidth: number): EdgeResize {
  const dx = x - resize.originX;
  const began = resize.began || Math.abs(dx) >= RESIZE_THRESHOLD;
  if (!began) return resize;
  const offset = dayOffset(dx, dayWidth);
  if (resize.began && offset === resize.offset) return resize;
  return { ...resize, began, offset, shown: resizedColumns(resize, offset) };
}

/** The end of a resize: the date to write, if the resize began, moved, and keeps the dates apart. */
export function releaseEdgeResize(resize: EdgeResize): Release {
  if (!resize.began) return { patch: undefined, clickGuard: false };
  return { patch: resizePatch(resize.frame, resize.edge, resize.offset), clickGuard: true };
}
