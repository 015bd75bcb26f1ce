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
} from '../../rules/timeline/barDrag';
import type { Span } from '../../rules/timeline/bars';
import { TASK_DRAG_PAGE_MARK } from '../dnd/dragState';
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
  /** The task changed under the pointer: its hover help is written anew, with its new dates. */
  refreshHover: (id: string) => void;
}

export interface BarGestures {
  barMouseDown: (event: ReactMouseEvent, task: Task, span: Span) => void;
  edgeMouseDown: (event: ReactMouseEvent, task: Task, edge: Edge, span: Span) => void;
}

const DROP_MARK = 'tl-row-drop-target';

/** The row lines as drawn now: a live list, so runs of rows drawn during the drag are in it. */
const rowLineElements = () => document.getElementsByClassName('tl-row-line') as HTMLCollectionOf<HTMLElement>;

/**
 * Marks the row line at the pointer's height and answers its project. The lines are measured at
 * each call, since the timeline may have scrolled under a still pointer since the last one.
 */
function markRowLine(y: number): string | undefined {
  for (const el of [...document.getElementsByClassName(DROP_MARK)]) el.classList.remove(DROP_MARK);
  const elements = rowLineElements();
  const line = elements[rowLineAt(elements.length, (i) => elements[i]!.getBoundingClientRect(), y)];
  line?.classList.add(DROP_MARK);
  return line?.dataset.projectId;
}

type Running = { kind: 'drag'; drag: BarDrag; target: string | undefined } | { kind: 'resize'; resize: EdgeResize };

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

      let pointerY = 0;
      const lifting = () => running.kind === 'drag' && running.drag.axis === 'vertical';
      const retarget = () => {
        if (running.kind === 'drag' && lifting()) running = { ...running, target: markRowLine(pointerY) };
      };

      const move = (event: MouseEvent) => {
        pointerY = event.clientY;
        const { previews, dayWidth } = latest.current;
        if (running.kind === 'drag') {
          const before = running.drag;
          const drag = moveBarDrag(before, event.clientX, event.clientY, dayWidth());
          if (drag === before) return retarget();
          if (!before.axis && drag.axis === 'horizontal') body.add('tl-dragging');
          if (!before.axis && drag.axis === 'vertical') {
            body.add(TASK_DRAG_PAGE_MARK);
            latest.current.setDraggedTask(drag.taskId);
          }
          running = { ...running, drag };
          retarget();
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
        document.removeEventListener('scroll', retarget, true);
        body.remove('tl-dragging', 'tl-resizing', TASK_DRAG_PAGE_MARK);
        for (const el of document.querySelectorAll(`.${DROP_MARK}`)) el.classList.remove(DROP_MARK);
        stopRunning.current = () => {};
      };

      const release = (event: MouseEvent) => {
        // The line under the pointer now, not at the last move: a wheel may have scrolled between.
        pointerY = event.clientY;
        retarget();
        stop();
        const { previews, taskById, today, changeTask, setClickGuard, setDraggedTask } = latest.current;
        const task = taskById(taskId());
        let outcome: Release = { patch: undefined, clickGuard: running.kind === 'drag' ? !!running.drag.axis : running.resize.began };
        if (task) {
          outcome = running.kind === 'drag' ? releaseBarDrag(running.drag, task, today(), running.target) : releaseEdgeResize(running.resize);
        }
        if (lifting()) setDraggedTask(undefined);
        if (task && outcome.patch) {
          changeTask(task.id, outcome.patch);
          latest.current.refreshHover(task.id);
        }
        previews.set(taskId(), undefined);
        if (outcome.clickGuard) setClickGuard();
      };

      stopRunning.current();
      document.addEventListener('mousemove', move);
      document.addEventListener('mouseup', release);
      // A scroll under a still pointer moves the rows: the mark follows at once.
      document.addEventListener('scroll', retarget, true);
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
