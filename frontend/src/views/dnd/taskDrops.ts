// Drops of tasks onto the Task View's columns.
import type { DragEvent } from 'react';
import type { PageContextValue } from '../../store/pageContext';
import { clearClass, drag, droppedTaskId, endTaskDrag, markOnly, setClickGuard } from './dragState';

/** A task dragged onto a column moves to its project (its own included: one undo entry either way). */
export function taskColumnDrop({ ops }: PageContextValue, projectId: string) {
  return {
    onDragOver(event: DragEvent<HTMLElement>) {
      if (drag.column || !drag.task) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'move';
      const column = (event.target as Element).closest('.task-column');
      if (column) markOnly(column, 'column-drop-hover');
    },
    onDrop(event: DragEvent<HTMLElement>) {
      if (drag.column) return;
      event.preventDefault();
      if (drag.tag) return;
      const taskId = droppedTaskId(event);
      clearClass('column-drop-hover');
      if (!taskId) return;
      ops.tasks.change(taskId, { projectId });
      setClickGuard();
      endTaskDrag();
    },
  };
}
