// What is being dragged, the drop marks and the click guard: transient, one of each at most,
// cleared when its drag ends. The other views (the timeline, the day planner) read the dragged
// task and the guard and start and end task drags through here.
import type { HorizontalSide, VerticalSide } from '../../rules/dragOrder';

export interface SidebarMark {
  id: string;
  side: VerticalSide;
  type: 'area' | 'project';
}

export const drag = {
  task: null as string | null,
  tag: null as string | null,
  column: null as string | null,
  columnMark: null as { projectId: string; side: HorizontalSide } | null,
  area: null as string | null,
  project: null as string | null,
  sidebarMark: null as SidebarMark | null,
};

let clickGuard = false;

/** After a completed drop, the click the browser may send with it is ignored until this event turn ends. */
export function setClickGuard(): void {
  clickGuard = true;
  setTimeout(() => {
    clickGuard = false;
  }, 0);
}

export function clickGuarded(): boolean {
  return clickGuard;
}

/** Takes a mark class from every element that has it. */
export function clearClass(name: string): void {
  for (const element of document.querySelectorAll(`.${name}`)) element.classList.remove(name);
}

/** Gives the mark class to this element only. */
export function markOnly(element: Element, name: string): void {
  for (const other of document.querySelectorAll(`.${name}`)) if (other !== element) other.classList.remove(name);
  element.classList.add(name);
}

const taskDragEndListeners = new Set<() => void>();

/** Runs `listener` at the end of every task drag (the day planner clears its drop mark); returns the removal. */
export function onTaskDragEnd(listener: () => void): () => void {
  taskDragEndListeners.add(listener);
  return () => taskDragEndListeners.delete(listener);
}

/** A task drag starts from a card, a timeline label or bar, or a day-planner card. */
export function startTaskDrag(event: DragEvent | React.DragEvent, taskId: string): void {
  event.dataTransfer?.setData('text/plain', taskId);
  if (event.dataTransfer) event.dataTransfer.effectAllowed = 'move';
  drag.task = taskId;
  (event.currentTarget as Element | null)?.classList.add('task-dragging');
  document.body.classList.add('tl-task-dragging');
}

/**
 * Ends a task drag: at its drag end, and at the drop that completes it, since a moved card is
 * drawn anew and its old element, which the drag end goes to, has left the page by then.
 */
export function endTaskDrag(): void {
  drag.task = null;
  for (const listener of taskDragEndListeners) listener();
  document.body.classList.remove('tl-task-dragging');
  for (const name of ['task-dragging', 'column-drop-hover', 'tl-label-drop-target', 'tl-row-drop-target']) clearClass(name);
}

/** The task a drop carries: the transfer data, else the remembered task. */
export function droppedTaskId(event: React.DragEvent): string | null {
  return event.dataTransfer?.getData('text/plain') || drag.task;
}
