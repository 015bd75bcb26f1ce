// Areas and projects of the sidebar dragged into a new order, and projects into another area.
import type { DragEvent } from 'react';
import { reorderedAreas, reorderedProjects, verticalSide } from '../../rules/dragOrder';
import type { PageContextValue } from '../../store/pageContext';
import { clearClass, drag, leftTarget, offerDrag, type SidebarMark } from './dragState';

const MARKS = ['sidebar-drop-above', 'sidebar-drop-below'];

function clearMark() {
  drag.sidebarMark = null;
  for (const name of MARKS) clearClass(name);
}

function endSidebarDrag() {
  drag.area = null;
  drag.project = null;
  clearMark();
  clearClass('area-drop-target');
}

function setMark(event: DragEvent<HTMLElement>, id: string, type: SidebarMark['type']) {
  const side = verticalSide(event.clientY, event.currentTarget.getBoundingClientRect());
  const mark = drag.sidebarMark;
  if (mark && mark.id === id && mark.side === side && mark.type === type) return;
  clearMark();
  drag.sidebarMark = { id, side, type };
  event.currentTarget.classList.add(side === 'above' ? 'sidebar-drop-above' : 'sidebar-drop-below');
}

const leftRow = (event: DragEvent<HTMLElement>) => {
  if (leftTarget(event)) clearMark();
};

/** An area row: dragged to reorder areas, and the target of another area's drag. */
export function areaRowDrag({ ops, store }: PageContextValue, areaId: string) {
  return {
    draggable: true,
    onDragStart(event: DragEvent<HTMLElement>) {
      drag.area = areaId;
      offerDrag(event, null);
    },
    onDragEnd: endSidebarDrag,
    onDragOver(event: DragEvent<HTMLElement>) {
      if (!drag.area || drag.area === areaId) return;
      event.preventDefault();
      event.stopPropagation();
      setMark(event, areaId, 'area');
    },
    onDragLeave: leftRow,
    onDrop(event: DragEvent<HTMLElement>) {
      const mark = drag.sidebarMark;
      if (!drag.area || mark?.type !== 'area') return;
      event.preventDefault();
      event.stopPropagation();
      ops.ordering.setAreaOrders(reorderedAreas(store.getState().entities.areas, drag.area, mark.id, mark.side));
      endSidebarDrag();
    },
  };
}

/** A project row: dragged to reorder its area's projects or to move it to another area. */
export function projectRowDrag({ ops, store }: PageContextValue, projectId: string, areaId: string) {
  const sameArea = () => {
    const dragged = drag.project && store.getState().entities.projects.find((p) => p.id === drag.project);
    return dragged && dragged.id !== projectId && dragged.areaId === areaId;
  };
  return {
    draggable: true,
    onDragStart(event: DragEvent<HTMLElement>) {
      drag.project = projectId;
      offerDrag(event, null);
    },
    onDragEnd: endSidebarDrag,
    onDragOver(event: DragEvent<HTMLElement>) {
      if (!sameArea()) return;
      event.preventDefault();
      event.stopPropagation();
      setMark(event, projectId, 'project');
    },
    onDragLeave: leftRow,
    onDrop(event: DragEvent<HTMLElement>) {
      const mark = drag.sidebarMark;
      if (!sameArea() || mark?.type !== 'project') return;
      event.preventDefault();
      event.stopPropagation();
      ops.ordering.setProjectOrders(reorderedProjects(store.getState().entities.projects, areaId, drag.project!, mark.id, mark.side));
      endSidebarDrag();
    },
  };
}

/** An area's whole block takes a project dragged from another area, to the end of its list. */
export function areaBlockDrop({ ops, store }: PageContextValue, areaId: string) {
  const fromElsewhere = () => {
    const dragged = drag.project && store.getState().entities.projects.find((p) => p.id === drag.project);
    return dragged && dragged.areaId !== areaId ? dragged : undefined;
  };
  return {
    onDragOver(event: DragEvent<HTMLElement>) {
      if (!fromElsewhere()) return;
      event.preventDefault();
      event.currentTarget.classList.add('area-drop-target');
    },
    onDragLeave(event: DragEvent<HTMLElement>) {
      if (leftTarget(event)) event.currentTarget.classList.remove('area-drop-target');
    },
    onDrop(event: DragEvent<HTMLElement>) {
      event.currentTarget.classList.remove('area-drop-target');
      const dragged = fromElsewhere();
      if (!dragged) return;
      event.preventDefault();
      ops.ordering.moveProjectToArea(dragged.id, areaId);
      endSidebarDrag();
    },
  };
}
