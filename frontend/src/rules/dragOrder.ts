// The new orders that a drop in the Task View or the sidebar gives: columns, areas, projects
// within an area, and a project moved to another area. Nothing here touches the store.
import type { Area, Project } from '../model/types';
import { INBOX_AREA_ID } from '../model/types';

export type HorizontalSide = 'left' | 'right';
export type VerticalSide = 'above' | 'below';

/** Left of the element's horizontal middle is `left`. */
export function horizontalSide(pointerX: number, rect: { left: number; width: number }): HorizontalSide {
  return pointerX < rect.left + rect.width / 2 ? 'left' : 'right';
}

/** Above the element's vertical middle is `above`. */
export function verticalSide(pointerY: number, rect: { top: number; height: number }): VerticalSide {
  return pointerY < rect.top + rect.height / 2 ? 'above' : 'below';
}

/**
 * The column order after dropping `dragged` beside `target`: the dragged id is taken out of the
 * full order and put before (`left`) or after (`right`) the target. Undefined when the target is
 * the dragged column itself or is not in the order.
 */
export function reorderedColumns(order: readonly string[], dragged: string, target: string, side: HorizontalSide): string[] | undefined {
  if (dragged === target) return undefined;
  const rest = order.filter((id) => id !== dragged);
  const at = rest.indexOf(target);
  if (at < 0) return undefined;
  rest.splice(side === 'left' ? at : at + 1, 0, dragged);
  return rest;
}

export interface SortOrderChange {
  id: string;
  sortOrder: number;
}

type Sorted = { id: string; sortOrder: number };

/** Moves `dragged` above or below `target` in a list sorted by `sortOrder`; positions as orders. */
function renumbered(sorted: readonly Sorted[], dragged: string, target: string, side: VerticalSide): SortOrderChange[] {
  const moving = sorted.find((item) => item.id === dragged);
  if (!moving || dragged === target) return [];
  const rest = sorted.filter((item) => item.id !== dragged);
  const at = rest.findIndex((item) => item.id === target);
  if (at < 0) return [];
  rest.splice(side === 'above' ? at : at + 1, 0, moving);
  return rest.flatMap((item, position) => (item.sortOrder === position ? [] : [{ id: item.id, sortOrder: position }]));
}

const bySortOrder = (a: Sorted, b: Sorted) => a.sortOrder - b.sortOrder;

/**
 * The areas (the Inbox area aside) whose `sortOrder` changes when `dragged` is dropped above or
 * below `target`, in list order; each position 0, 1, 2, … becomes its order.
 */
export function reorderedAreas(areas: readonly Area[], dragged: string, target: string, side: VerticalSide): SortOrderChange[] {
  const sorted = areas.filter((a) => a.id !== INBOX_AREA_ID).sort(bySortOrder);
  return renumbered(sorted, dragged, target, side);
}

/** The same for the non-archived projects of one area. */
export function reorderedProjects(
  projects: readonly Project[],
  areaId: string,
  dragged: string,
  target: string,
  side: VerticalSide,
): SortOrderChange[] {
  const sorted = projects.filter((p) => p.areaId === areaId && !p.archived).sort(bySortOrder);
  return renumbered(sorted, dragged, target, side);
}

/** A project moved to the end of another area: one above that area's largest non-archived order. */
export function movedToArea(projects: readonly Project[], areaId: string): { areaId: string; sortOrder: number } {
  const orders = projects.filter((p) => p.areaId === areaId && !p.archived).map((p) => p.sortOrder);
  return { areaId, sortOrder: orders.length > 0 ? Math.max(...orders) + 1 : 0 };
}

/**
 * Whether a project column may be dropped beside another: never beside itself, and with area
 * groups shown only among the columns of its own area.
 */
export function columnMayMoveBeside(projects: readonly Project[], groupByArea: boolean, dragged: string, target: string): boolean {
  if (dragged === target) return false;
  if (!groupByArea) return true;
  const areaOf = (id: string) => projects.find((p) => p.id === id)?.areaId;
  return areaOf(dragged) === areaOf(target);
}
