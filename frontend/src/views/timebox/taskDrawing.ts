// What list cards and task blocks share: the values that draw a task and the tag drop on it.
import { useState, type DragEvent } from 'react';
import type { Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { HoverProps } from '../hover';

export interface TaskDrawing {
  task: Task;
  project: Project | undefined;
  selected: boolean;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  hoverProps: HoverProps;
}

export interface TagDropCallbacks {
  /** The label of the tag being dragged, if one is; read when a drag passes over. */
  draggedTag(): string | null;
  onTagDrop(taskId: string, label: string): void;
}

/**
 * Lets a dragged tag be dropped on a task, marking the target while it is over it. Other drags
 * pass on to the elements below; a tag drag stops here when `contain` is set.
 */
export function useTagDrop(taskId: string, { draggedTag, onTagDrop }: TagDropCallbacks, contain: boolean) {
  const [target, setTarget] = useState(false);
  const take = (event: DragEvent) => {
    const label = draggedTag();
    if (label === null) return null;
    event.preventDefault();
    if (contain) event.stopPropagation();
    return label;
  };
  return {
    target,
    handlers: {
      onDragOver: (event: DragEvent) => {
        if (take(event) !== null) setTarget(true);
      },
      onDragLeave: () => setTarget(false),
      onDrop: (event: DragEvent) => {
        const label = take(event);
        if (label === null) return;
        setTarget(false);
        onTagDrop(taskId, label);
      },
    },
  };
}
