// HTML5 drags of tasks from the timeline's labels and mini bars onto its labels and row lines,
// and of sidebar tags onto its bars. Marks are classes on the elements under the pointer.
import type { DragEvent } from 'react';
import type { Task, TaskPatch } from '../../model/types';
import type { DropHandlers, TimelineHandlers } from './handlers';
import type { TaskDragState } from './taskDrag';

const LABEL_MARK = 'tl-label-drop-target';
const ROW_MARK = 'tl-row-drop-target';
const TAG_MARK = 'tag-drop-target';
/** Every mark a task drag may leave behind, the Task View's column mark too. */
const DRAG_MARKS = ['column-drop-hover', LABEL_MARK, ROW_MARK];

function unmarkAll(mark: string) {
  for (const el of document.querySelectorAll(`.${mark}`)) el.classList.remove(mark);
}

export type TaskDropHandlers = Pick<TimelineHandlers, 'taskDragStart' | 'taskDragEnd' | 'taskDrop' | 'tagDrop'>;

export function taskDropHandlers(drag: TaskDragState, changeTask: (id: string, patch: TaskPatch) => void): TaskDropHandlers {
  const droppedTask = (event: DragEvent<HTMLElement>) => drag.draggedTask() ?? (event.dataTransfer.getData('text/plain') || undefined);

  const taskDrop = (target: 'label' | 'row-line', projectId: string): DropHandlers => {
    const mark = target === 'label' ? LABEL_MARK : ROW_MARK;
    return {
      onDragOver(event) {
        if (!drag.draggedTask()) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'move';
        if (target === 'label') unmarkAll(mark);
        event.currentTarget.classList.add(mark);
      },
      onDragLeave(event) {
        event.currentTarget.classList.remove(mark);
      },
      onDrop(event) {
        event.preventDefault();
        event.currentTarget.classList.remove(mark);
        const id = droppedTask(event);
        if (id) changeTask(id, { projectId });
        if (target === 'label') drag.setDraggedTask(undefined);
      },
    };
  };

  const tagDrop = (task: Task): DropHandlers => ({
    onDragOver(event) {
      if (!drag.draggedTag()) return;
      event.preventDefault();
      event.stopPropagation();
      event.currentTarget.classList.add(TAG_MARK);
    },
    onDragLeave(event) {
      event.currentTarget.classList.remove(TAG_MARK);
    },
    onDrop(event) {
      event.currentTarget.classList.remove(TAG_MARK);
      const label = drag.draggedTag();
      if (!label) return;
      event.preventDefault();
      event.stopPropagation();
      if (!task.tags.includes(label)) changeTask(task.id, { tags: [...task.tags, label] });
      drag.setDraggedTag(undefined);
    },
  });

  return {
    taskDragStart(event, taskId) {
      event.dataTransfer.setData('text/plain', taskId);
      event.dataTransfer.effectAllowed = 'move';
      drag.setDraggedTask(taskId);
      event.currentTarget.classList.add('task-dragging');
      document.body.classList.add('tl-task-dragging');
    },
    taskDragEnd(event) {
      drag.setDraggedTask(undefined);
      event.currentTarget.classList.remove('task-dragging');
      document.body.classList.remove('tl-task-dragging');
      for (const mark of DRAG_MARKS) unmarkAll(mark);
    },
    taskDrop,
    tagDrop,
  };
}
