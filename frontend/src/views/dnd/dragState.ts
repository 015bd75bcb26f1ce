// The page's one drag state: what is being dragged, the drop marks and the click guard, each
// transient, one at most, cleared when its drag ends. Every view starts and ends its task drags
// here and reads the dragged task, the dragged tag, the dragged planner block and the guard from here.
import type { DragEvent as ReactDragEvent } from 'react';
import type { HorizontalSide, VerticalSide } from '../../rules/dragOrder';
import type { PlannerDrag } from '../../rules/timebox/drops';

/** A day-planner block being moved: a free block or a task's block. */
export type BlockDrag = Exclude<PlannerDrag, { kind: 'task' }>;
type TaskPlannerDrag = Extract<PlannerDrag, { kind: 'task' }>;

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
  block: null as BlockDrag | null,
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

/**
 * Whether a drag leave takes the pointer out of the element that holds the handler: a leave into
 * one of its own children is not one, or a mark would flicker off at every line of a card.
 */
export function leftTarget(event: ReactDragEvent<Element>): boolean {
  const to = event.relatedTarget as Node | null;
  return !to || !event.currentTarget.contains(to);
}

/** The page is marked while a task is dragged, so every row line takes the pointer. */
export const TASK_DRAG_PAGE_MARK = 'task-drag-running';
/** Every mark a task drag may leave behind, in any view. */
const TASK_DROP_MARKS = ['task-dragging', 'column-drop-hover', 'tl-label-drop-target', 'tl-row-drop-target'];

/**
 * What every drag source hands the browser at its start: the text a drop elsewhere reads (none
 * for drags that only the drag state carries) and whether a drop moves or copies.
 */
export function offerDrag(event: ReactDragEvent<Element>, data: string | null, effect: 'move' | 'copy' = 'move'): void {
  if (!event.dataTransfer) return;
  if (data !== null) event.dataTransfer.setData('text/plain', data);
  event.dataTransfer.effectAllowed = effect;
}

/** A task drag starts from a card, a timeline label or bar, or a day-planner card. */
export function startTaskDrag(event: ReactDragEvent<Element>, taskId: string): void {
  offerDrag(event, taskId);
  drag.task = taskId;
  event.currentTarget.classList.add('task-dragging');
  document.body.classList.add(TASK_DRAG_PAGE_MARK);
}

/**
 * Ends a task drag: at its drag end, and at the drop that completes it, since a moved card is
 * drawn anew and its old element, which the drag end goes to, has left the page by then.
 */
export function endTaskDrag(): void {
  drag.task = null;
  document.body.classList.remove(TASK_DRAG_PAGE_MARK);
  for (const name of TASK_DROP_MARKS) clearClass(name);
}

/**
 * The task a drop carries: the task this page is dragging, else the transfer data. The drag state
 * comes first, since the transfer data of a tag or a block drag is no task id.
 */
export function droppedTaskId(event: ReactDragEvent<Element>): string | null {
  return drag.task ?? (event.dataTransfer?.getData('text/plain') || null);
}

let taskOnPlanner: TaskPlannerDrag | null = null;

/**
 * What a drop on the day planner would bring: the dragged block, else the dragged task. The same
 * object while one drag lasts, so the drop preview derived from it is computed anew only when the
 * drop index moves.
 */
export function plannerDrag(): PlannerDrag | null {
  if (drag.block) return drag.block;
  if (drag.task === null) return null;
  if (taskOnPlanner?.taskId !== drag.task) taskOnPlanner = { kind: 'task', taskId: drag.task };
  return taskOnPlanner;
}

/** Ends what the day planner was given, at its drop or at a block's drag end. */
export function endPlannerDrag(): void {
  drag.block = null;
  if (drag.task !== null) endTaskDrag();
}
