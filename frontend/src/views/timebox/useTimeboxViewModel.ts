import { useEffect, useMemo, type MouseEvent } from 'react';
import { NOW_REFRESH_MS } from '../../rules/timebox/nowLine';
import { selectOpenTaskId, selectProjectById, selectTagColors } from '../../store/derived';
import { usePageState } from '../../store/pageContext';
import type { Operations } from '../../store/operations';
import type { PageState } from '../../store/state';
import { plannerDrag, startTaskDrag } from '../dnd/dragState';
import {
  selectDropPreview,
  selectFreeStandingBlocks,
  selectGrid,
  selectShownTaskBlocks,
  selectSlotHeight,
  selectTimeboxListRuns,
  selectTimeboxSummary,
} from '../../store/timeboxSelectors';
import type { FreeBlockCallbacks } from './FreeBlock';
import { plannerDrags } from './plannerDrags';
import type { TaskBlockCallbacks } from './TaskBlock';
import type { TimeboxCardCallbacks } from './TimeboxCard';
import type { GridCallbacks, TimeboxViewProps } from './TimeboxView';

const select = {
  display: (s: PageState) => s.prefs.tbDisplay,
  sidebarWidth: (s: PageState) => s.prefs.tbSidebarWidth,
  today: (s: PageState) => s.session.currentDay,
  dropIndex: (s: PageState) => s.timebox.dropIndex,
  nowMinute: (s: PageState) => s.timebox.nowMinute,
  selectedFreeBlockId: (s: PageState) => s.timebox.selectedFreeBlockId,
  editingFreeBlockId: (s: PageState) => s.timebox.editingFreeBlockId,
  dropPreview: (s: PageState) => selectDropPreview(s, plannerDrag()),
};

/** The callbacks of every card, block and slot: made once per page, so no block draws again for them. */
export function timeboxCallbacks(ops: Operations) {
  const tb = ops.timebox;
  const drags = plannerDrags(tb);
  const resize = { onResizeStart: tb.resizeStart, onResizeSteps: tb.resizeSteps, onResizeEnd: tb.resizeEnd };
  const tagDrop = { onTagDrop: ops.tasks.addTag };
  const onTaskMenu = (event: MouseEvent, taskId: string) => {
    event.preventDefault();
    ops.dialogs.openContextMenu({ x: event.clientX, y: event.clientY, taskId });
  };
  const cardCallbacks: TimeboxCardCallbacks = {
    ...tagDrop,
    onOpenTask: (taskId) => ops.panel.open({ type: 'task', mode: 'view', id: taskId }),
    onTaskMenu,
    onTaskDragStart: startTaskDrag,
    onTaskDragEnd: drags.endDrag,
  };
  const gridCallbacks: GridCallbacks = {
    onCreateFreeBlock: tb.createFreeBlock,
    onSlotDragOver: drags.dragOver,
    onSlotDragLeave: tb.dragLeave,
    onSlotDrop: drags.drop,
    onEmptyRelease: tb.emptyRelease,
    blockDragActive: drags.blockDragActive,
  };
  const taskBlockCallbacks: TaskBlockCallbacks = {
    ...resize,
    ...tagDrop,
    onOpenTask: tb.openTask,
    onTaskMenu,
    onDragStart: (blockId) => drags.startBlockDrag({ kind: 'taskBlock', id: blockId }),
    onDragEnd: drags.endDrag,
    onUnschedule: tb.unscheduleBlock,
  };
  const freeBlockCallbacks: FreeBlockCallbacks = {
    ...resize,
    onSelect: tb.selectFreeBlock,
    onDragStart: (id) => drags.startBlockDrag({ kind: 'freeBlock', id }),
    onDragEnd: drags.endDrag,
    onStartRename: tb.startRename,
    onRename: tb.renameFreeBlock,
    onCycleColor: tb.cycleBlockColor,
    onDelete: tb.deleteFreeBlock,
  };
  return { cardCallbacks, gridCallbacks, taskBlockCallbacks, freeBlockCallbacks, onScheduleAreaHeight: tb.setScheduleHeight };
}

/** Reads the clock for the now line when the view shows, then every minute while it stays. */
export function useNowLineClock(refreshNow: () => void) {
  useEffect(() => {
    refreshNow();
    const timer = window.setInterval(refreshNow, NOW_REFRESH_MS);
    return () => window.clearInterval(timer);
  }, [refreshNow]);
}

/** Everything the Timebox View draws, from selectors, and the operations its parts call. */
export function useTimeboxViewModel(ops: Operations): Omit<TimeboxViewProps, 'hoverProps' | 'onSidebarResizeStart' | 'onSidebarResizeReset'> {
  const callbacks = useMemo(() => timeboxCallbacks(ops), [ops]);
  useNowLineClock(ops.timebox.refreshNow);
  return {
    runs: usePageState(selectTimeboxListRuns),
    projectById: usePageState(selectProjectById),
    selectedTaskId: usePageState(selectOpenTaskId),
    display: usePageState(select.display),
    today: usePageState(select.today),
    tagColors: usePageState(selectTagColors),
    sidebarWidth: usePageState(select.sidebarWidth),
    summary: usePageState(selectTimeboxSummary),
    grid: usePageState(selectGrid),
    slotHeight: usePageState(selectSlotHeight),
    dropIndex: usePageState(select.dropIndex),
    preview: usePageState(select.dropPreview),
    nowMinute: usePageState(select.nowMinute),
    taskBlocks: usePageState(selectShownTaskBlocks),
    freeBlocks: usePageState(selectFreeStandingBlocks),
    selectedFreeBlockId: usePageState(select.selectedFreeBlockId),
    editingFreeBlockId: usePageState(select.editingFreeBlockId),
    ...callbacks,
  };
}
