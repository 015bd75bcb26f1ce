import { useEffect, useRef, type DependencyList } from 'react';
import type { HoverHandlers } from '../hover';

/**
 * Hover handlers for a block whose hover text changes under the pointer: a block moved or resized
 * while the pane shows it has new times, and no enter event comes to say so (the pointer was over
 * it all along, and a drag sends none). While the pointer is over the block, a change of `shown`
 * puts the new text in the pane.
 */
export function useFollowingHover(show: () => void, clear: () => void, shown: DependencyList): HoverHandlers {
  const over = useRef(false);
  const latestShow = useRef(show);
  latestShow.current = show;
  useEffect(() => {
    if (over.current) latestShow.current();
    // Only what the text is made of counts; `show` is a new function on every drawing.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, shown);
  return {
    onMouseEnter: () => {
      over.current = true;
      show();
    },
    onMouseLeave: () => {
      over.current = false;
      clear();
    },
  };
}
