import type { ResizeSession } from '../rules/timebox/resize';
import { nowMinuteOf } from '../rules/timebox/nowLine';

/**
 * The day planner's own state, lost at reload. It outlives a switch to another view and back,
 * except the drag and the resize, which end with their gestures.
 */
export interface TimeboxState {
  /** The height of the schedule's scroll area once measured; the slot height follows from it. */
  scheduleHeight: number | null;
  /** The grid index a drag is over, or null. */
  dropIndex: number | null;
  selectedFreeBlockId: string | null;
  /** The free block whose title editor is open. */
  editingFreeBlockId: string | null;
  /** Counts the free blocks made since the page loaded; picks the next one's colour. */
  blockColorCounter: number;
  /** Minutes since local midnight, as last read for the now line. */
  nowMinute: number;
  resizeSession: ResizeSession | null;
}

export function initialTimeboxState(now: Date = new Date()): TimeboxState {
  return {
    scheduleHeight: null,
    dropIndex: null,
    selectedFreeBlockId: null,
    editingFreeBlockId: null,
    blockColorCounter: 0,
    nowMinute: nowMinuteOf(now),
    resizeSession: null,
  };
}
