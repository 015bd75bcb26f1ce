import { freeBlockSelected } from '../store/timeboxSelectors';
import { action } from './action';

/** The day planner's free-block selection, as Delete, Backspace and Escape reach it. */
export const timeboxActions = [
  action({
    name: 'deleteFreeBlock',
    label: 'Delete selected time block',
    keys: ['⌫'],
    enabled: freeBlockSelected,
    perform: ({ ops }) => ops.timebox.deleteSelectedFreeBlock(),
  }),
  action({
    name: 'clearBlockSelection',
    label: 'Clear time block selection',
    enabled: freeBlockSelected,
    perform: ({ ops }) => ops.timebox.clearBlockSelection(),
  }),
] as const;
