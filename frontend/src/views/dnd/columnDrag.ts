// Project columns dragged into a new order: the order is a preference, nothing is sent.
import type { DragEvent } from 'react';
import { columnMayMoveBeside, horizontalSide, reorderedColumns } from '../../rules/dragOrder';
import { selectOrderedProjects } from '../../store/derived';
import type { PageContextValue } from '../../store/pageContext';
import { clearClass, drag, leftTarget, offerDrag } from './dragState';

const MARKS = ['column-drop-left', 'column-drop-right'];

function clearMark() {
  drag.columnMark = null;
  for (const name of MARKS) clearClass(name);
}

function endColumnDrag() {
  drag.column = null;
  clearMark();
}

function accepts({ store }: PageContextValue, targetId: string): boolean {
  const { prefs, entities } = store.getState();
  return !!drag.column && columnMayMoveBeside(entities.projects, prefs.groupByArea, drag.column, targetId);
}

const sideOf = (event: DragEvent<HTMLElement>) => horizontalSide(event.clientX, event.currentTarget.getBoundingClientRect());

/** The header of a project column starts a column drag. */
export function columnHeaderDrag(projectId: string) {
  return {
    draggable: true,
    onDragStart(event: DragEvent<HTMLElement>) {
      drag.column = projectId;
      offerDrag(event, projectId);
    },
    onDragEnd: endColumnDrag,
  };
}

/** A project column as the target of a column drag; false from each handler when no column is dragged. */
export function columnDropTarget(page: PageContextValue, projectId: string) {
  return {
    onDragOver(event: DragEvent<HTMLElement>): boolean {
      if (!drag.column) return false;
      if (!accepts(page, projectId)) {
        clearMark();
        return true;
      }
      event.preventDefault();
      event.dataTransfer.dropEffect = 'move';
      const side = sideOf(event);
      clearMark();
      drag.columnMark = { projectId, side };
      event.currentTarget.classList.add(side === 'left' ? 'column-drop-left' : 'column-drop-right');
      return true;
    },
    onDragLeave(event: DragEvent<HTMLElement>): boolean {
      if (!drag.column) return false;
      if (leftTarget(event)) clearMark();
      return true;
    },
    onDrop(event: DragEvent<HTMLElement>): boolean {
      if (!drag.column) return false;
      event.preventDefault();
      if (accepts(page, projectId)) {
        const order = selectOrderedProjects(page.store.getState()).map((p) => p.id);
        const columnOrder = reorderedColumns(order, drag.column, projectId, sideOf(event));
        if (columnOrder) page.ops.prefs.set({ columnOrder });
      }
      endColumnDrag();
      return true;
    },
  };
}
