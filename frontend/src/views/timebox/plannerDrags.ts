// The day planner's drags: what is dragged lives in the page's one drag state, and the planner's
// operations are handed it at each drag over and at the drop.
import type { TimeboxOps } from '../../store/ops/timebox';
import { drag, endPlannerDrag, plannerDrag, type BlockDrag } from '../dnd/dragState';

export function plannerDrags(tb: TimeboxOps) {
  return {
    startBlockDrag: (block: BlockDrag) => {
      drag.block = block;
      tb.startBlockDrag(block.id);
    },
    dragOver: (index: number) => tb.dragOver(index, plannerDrag()),
    drop: (index: number) => {
      const dragged = plannerDrag();
      endPlannerDrag();
      tb.drop(index, dragged);
    },
    endDrag: () => {
      endPlannerDrag();
      tb.endDrag();
    },
    /** While a block is dragged, releases on the grid are not the empty release. */
    blockDragActive: () => drag.block !== null,
  };
}
