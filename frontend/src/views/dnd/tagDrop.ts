// Tags dragged from the sidebar onto tasks, in every view that shows tasks.
import type { DragEvent } from 'react';
import { drag, leftTarget, offerDrag } from './dragState';

const TAG_MARK = 'tag-drop-target';

/** A sidebar tag row starts a tag drag; its transfer data is the label. */
export function tagDragSource(label: string) {
  return {
    draggable: true,
    onDragStart(event: DragEvent<HTMLElement>) {
      drag.tag = label;
      offerDrag(event, label, 'copy');
    },
    onDragEnd() {
      drag.tag = null;
    },
  };
}

/**
 * A task as the target of a dragged tag: marked while the tag is over it, `addTag` called at the
 * drop (it adds the tag once). Other drags pass on to the elements below.
 */
export function tagDropTarget(taskId: string, addTag: (taskId: string, label: string) => void) {
  return {
    onDragOver(event: DragEvent<HTMLElement>) {
      if (!drag.tag) return;
      event.preventDefault();
      event.stopPropagation();
      event.currentTarget.classList.add(TAG_MARK);
    },
    onDragLeave(event: DragEvent<HTMLElement>) {
      if (leftTarget(event)) event.currentTarget.classList.remove(TAG_MARK);
    },
    onDrop(event: DragEvent<HTMLElement>) {
      event.currentTarget.classList.remove(TAG_MARK);
      const label = drag.tag;
      if (!label) return;
      event.preventDefault();
      event.stopPropagation();
      drag.tag = null;
      addTag(taskId, label);
    },
  };
}
