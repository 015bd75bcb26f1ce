// The page-wide drag state as the timeline reads it: which task or tag is being dragged, and the
// click guard that keeps the click ending a gesture from opening anything. The page's own drag
// state stands behind it, so a tag dragged from the sidebar drops onto a bar; tests may give a
// local one.
import { clickGuarded, drag, setClickGuard } from '../dnd/dragState';

export interface TaskDragState {
  draggedTask(): string | undefined;
  setDraggedTask(id: string | undefined): void;
  /** A tag being dragged from the sidebar; forgotten once it is dropped. */
  draggedTag(): string | undefined;
  setDraggedTag(label: string | undefined): void;
  /** Set after a completed gesture; cleared at the end of the event turn. */
  setClickGuard(): void;
  clickGuarded(): boolean;
}

/** A drag state of the timeline's own; `later` runs its callback after the current event turn. */
export function createLocalTaskDrag(later: (run: () => void) => void = (run) => void setTimeout(run, 0)): TaskDragState {
  let task: string | undefined;
  let tag: string | undefined;
  let guarded = false;
  return {
    draggedTask: () => task,
    setDraggedTask: (id) => void (task = id),
    draggedTag: () => tag,
    setDraggedTag: (label) => void (tag = label),
    setClickGuard() {
      guarded = true;
      later(() => void (guarded = false));
    },
    clickGuarded: () => guarded,
  };
}

/** The drag state of the whole page, shared with the sidebar's tag drags and the Task View. */
export const pageTaskDrag: TaskDragState = {
  draggedTask: () => drag.task ?? undefined,
  setDraggedTask: (id) => void (drag.task = id ?? null),
  draggedTag: () => drag.tag ?? undefined,
  setDraggedTag: (label) => void (drag.tag = label ?? null),
  setClickGuard,
  clickGuarded,
};
