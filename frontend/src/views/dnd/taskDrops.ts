// Drops of tasks onto the Task View's columns and of tags onto tasks.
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

/** A tag dragged from the sidebar onto a task is added to its tags, once. */
export function tagDropHandlers({ ops, store }: PageContextValue, taskId: string) {
  return {
    onDragOver(event: DragEvent<HTMLElement>) {
      if (!drag.tag) return;
      event.preventDefault();
      event.stopPropagation();
      event.currentTarget.classList.add('tag-drop-target');
    },
    onDragLeave(event: DragEvent<HTMLElement>) {
      event.currentTarget.classList.remove('tag-drop-target');
    },
    onDrop(event: DragEvent<HTMLElement>) {
      event.currentTarget.classList.remove('tag-drop-target');
      const label = drag.tag;
      if (!label) return;
      event.preventDefault();
      event.stopPropagation();
      const task = store.getState().entities.tasks.find((t) => t.id === taskId);
      if (task && !task.tags.includes(label)) ops.tasks.change(taskId, { tags: [...task.tags, label] });
      drag.tag = null;
    },
  };
}

/** A sidebar tag row starts a tag drag; its transfer data is the label. */
export function tagDragHandlers(label: string) {
  return {
    draggable: true,
    onDragStart(event: DragEvent<HTMLElement>) {
      drag.tag = label;
      event.dataTransfer.setData('text/plain', label);
      event.dataTransfer.effectAllowed = 'copy';
    },
    onDragEnd() {
      drag.tag = null;
    },
  };
}
