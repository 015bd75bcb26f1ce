// HTML5 drags of tasks from the timeline's labels and mini bars onto its labels and row lines,
// and of sidebar tags onto its bars, through the page's one drag state.
import type { Task, TaskPatch } from '../../model/types';
import { droppedTaskId, endTaskDrag, leftTarget, markOnly, setClickGuard, startTaskDrag, drag } from '../dnd/dragState';
import { tagDropTarget } from '../dnd/tagDrop';
import type { DropHandlers, TimelineHandlers } from './handlers';

const LABEL_MARK = 'tl-label-drop-target';
const ROW_MARK = 'tl-row-drop-target';

export type TaskDropHandlers = Pick<TimelineHandlers, 'taskDragStart' | 'taskDragEnd' | 'taskDrop' | 'tagDrop'>;

export function taskDropHandlers(changeTask: (id: string, patch: TaskPatch) => void, addTag: (id: string, label: string) => void): TaskDropHandlers {
  const taskDrop = (target: 'label' | 'row-line', projectId: string): DropHandlers => {
    const mark = target === 'label' ? LABEL_MARK : ROW_MARK;
    return {
      onDragOver(event) {
        if (!drag.task) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'move';
        markOnly(event.currentTarget, mark);
      },
      onDragLeave(event) {
        if (leftTarget(event)) event.currentTarget.classList.remove(mark);
      },
      onDrop(event) {
        const id = droppedTaskId(event);
        if (!drag.task) return;
        event.preventDefault();
        if (id) changeTask(id, { projectId });
        setClickGuard();
        endTaskDrag();
      },
    };
  };

  return {
    taskDragStart: startTaskDrag,
    taskDragEnd: endTaskDrag,
    taskDrop,
    tagDrop: (task: Task) => tagDropTarget(task.id, addTag),
  };
}
