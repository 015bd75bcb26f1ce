// The bar gestures on the document: pointer moves step the pure gesture values, the bar is shown
// through the preview store, and the release sends at most one task patch.
import { useEffect, useMemo, useRef, type MouseEvent as ReactMouseEvent } from 'react';
import type { Task, TaskPatch } from '../../model/types';
import {
  barDragShift,
  moveBarDrag,
  moveEdgeResize,
  releaseBarDrag,
  releaseEdgeResize,
  rowLineAt,
  startBarDrag,
  startEdgeResize,
  type BarDrag,
  type Edge,
  type EdgeResize,
  type Release,
  type RowLine,
} from '../../rules/timeline/barDrag';
import type { Span } from '../../rules/timeline/bars';
import type { BarPreviews } from './barPreview';

export interface BarGestureOptions {
  previews: BarPreviews;
  /** Read at each move: the zoom may change while no gesture runs. */
  dayWidth: () => number;
  today: () => string;
  /** The task as it stands at the release. */
  taskById: (id: string) => Task | undefined;
  changeTask: (id: string, patch: TaskPatch) => void;
  /** Makes the click that ends a gesture do nothing. */
  setClickGuard: () => void;
  /** A vertical drag makes the task the dragged task of the page's drag and drop. */
  setDraggedTask: (id: string | undefined) => void;
}

export interface BarGestures {
  barMouseDown: (event: ReactMouseEvent, task: Task, span: Span) => void;
  edgeMouseDown: (event: ReactMouseEvent, task: Task, edge: Edge, span: Span) => void;
}

const DROP_MARK = 'tl-row-drop-target';

function rowLines(): { lines: RowLine[]; elements: HTMLElement[] } {
  const elements = [...document.querySelectorAll<HTMLElement>('.tl-row-line')];
  const lines = elements.map((el) => {
    const rect = el.getBoundingClientRect();
    return { top: rect.top, bottom: rect.bottom, projectId: el.dataset.projectId ?? '' };
  });
  return { lines, elements };
}

function markRowLine(elements: readonly HTMLElement[], lines: readonly RowLine[], y: number): string | undefined {
  for (const el of document.querySelectorAll(`.${DROP_MARK}`)) el.classList.remove(DROP_MARK);
  const at = rowLineAt(lines, y);
  elements[at]?.classList.add(DROP_MARK);
  return lines[at]?.projectId;
}

type Running =
  | { kind: 'drag'; drag: BarDrag; target: string | undefined; rows?: { lines: RowLine[]; elements: HTMLElement[] } }
  | { kind: 'resize'; resize: EdgeResize };

/** Starts bar drags and edge resizes; the listeners exist only while a gesture runs. */
export function useBarGestures(options: BarGestureOptions): BarGestures {
  const latest = useRef(options);
  latest.current = options;
  const stopRunning = useRef<() => void>(() => {});
  useEffect(() => () => stopRunning.current(), []);

  return useMemo<BarGestures>(() => {
    const run = (first: Running) => {
      let running = first;
      const body = document.body.classList;
      const taskId = () => (running.kind === 'drag' ? running.drag.taskId : running.resize.taskId);

      const move = (event: MouseEvent) => {
        const { previews, dayWidth } = latest.current;
        if (running.kind === 'drag') {
          const before = running.drag;
          const drag = moveBarDrag(before, event.clientX, event.clientY, dayWidth());
          if (drag === before) return;
          if (!before.axis && drag.axis === 'horizontal') body.add('tl-dragging');
          if (!before.axis && drag.axis === 'vertical') {
            body.add('tl-task-dragging');
            latest.current.setDraggedTask(drag.taskId);
            running = { ...running, rows: rowLines() };
          }
          running = { ...running, drag };
          if (drag.axis === 'vertical') {
            const rows = running.rows;
            running = { ...running, target: rows ? markRowLine(rows.elements, rows.lines, event.clientY) : undefined };
          }
          previews.set(drag.taskId, { ...drag.span, ...barDragShift(drag, dayWidth()), lifted: drag.axis === 'vertical' });
        } else {
          const before = running.resize;
          const resize = moveEdgeResize(before, event.clientX, dayWidth());
          if (resize === before) return;
          if (!before.began) body.add('tl-resizing');
          running = { kind: 'resize', resize };
          if (resize.shown !== before.shown) previews.set(resize.taskId, { ...resize.shown, dx: 0, dy: 0, lifted: false });
        }
      };

      const stop = () => {
        document.removeEventListener('mousemove', move);
        document.removeEventListener('mouseup', release);
        body.remove('tl-dragging', 'tl-resizing', 'tl-task-dragging');
        for (const el of document.querySelectorAll(`.${DROP_MARK}`)) el.classList.remove(DROP_MARK);
        stopRunning.current = () => {};
      };

      const release = () => {
        stop();
        const { previews, taskById, today, changeTask, setClickGuard, setDraggedTask } = latest.current;
        const task = taskById(taskId());
        let outcome: Release = { patch: undefined, clickGuard: running.kind === 'drag' ? !!running.drag.axis : running.resize.began };
        if (task) {
          outcome = running.kind === 'drag' ? releaseBarDrag(running.drag, task, today(), running.target) : releaseEdgeResize(running.resize);
        }
        if (running.kind === 'drag' && running.drag.axis === 'vertical') setDraggedTask(undefined);
        if (task && outcome.patch) changeTask(task.id, outcome.patch);
        previews.set(taskId(), undefined);
        if (outcome.clickGuard) setClickGuard();
      };

      stopRunning.current();
      document.addEventListener('mousemove', move);
      document.addEventListener('mouseup', release);
      stopRunning.current = () => {
        stop();
        latest.current.previews.set(taskId(), undefined);
      };
    };

    return {
      barMouseDown(event, task, span) {
        event.preventDefault();
        run({ kind: 'drag', drag: startBarDrag(task.id, event.clientX, event.clientY, span), target: undefined });
      },
      edgeMouseDown(event, task, edge, span) {
        event.preventDefault();
        const resize = startEdgeResize(task, edge, event.clientX, span, latest.current.today());
        if (resize) run({ kind: 'resize', resize });
      },
    };
  }, []);
}
