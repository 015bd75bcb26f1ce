import { movedToArea, type SortOrderChange } from '../../rules/dragOrder';
import type { OpsContext } from '../context';

/** The orders a drag gives areas and projects; none of them is undoable. */
export function orderingOps(ctx: OpsContext) {
  const withOrders = <T extends { id: string; sortOrder: number }>(records: T[], changes: readonly SortOrderChange[]): T[] => {
    const orders = new Map(changes.map((c) => [c.id, c.sortOrder]));
    return records.map((r) => (orders.has(r.id) ? { ...r, sortOrder: orders.get(r.id)! } : r));
  };

  /** Gives each changed area its new order and sends one update per area, in list order. */
  const setAreaOrders = (changes: readonly SortOrderChange[]) => {
    if (changes.length === 0) return;
    ctx.update('entities', (e) => ({ areas: withOrders(e.areas, changes) }));
    for (const { id, sortOrder } of changes) ctx.send(ctx.api.updateArea(id, { sortOrder }));
  };

  const setProjectOrders = (changes: readonly SortOrderChange[]) => {
    if (changes.length === 0) return;
    ctx.update('entities', (e) => ({ projects: withOrders(e.projects, changes) }));
    for (const { id, sortOrder } of changes) ctx.send(ctx.api.updateProject(id, { sortOrder }));
  };

  /** Moves the project to the end of another area. */
  const moveProjectToArea = (projectId: string, areaId: string) => {
    const patch = movedToArea(ctx.get().entities.projects, areaId);
    ctx.update('entities', (e) => ({ projects: e.projects.map((p) => (p.id === projectId ? { ...p, ...patch } : p)) }));
    ctx.send(ctx.api.updateProject(projectId, patch));
  };

  return { setAreaOrders, setProjectOrders, moveProjectToArea };
}
