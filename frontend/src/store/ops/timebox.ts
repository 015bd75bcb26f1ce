// The day planner's changes. Every block change is made locally at once, sent as the command its
// kind names, and recorded as one undo entry whose redo and undo send their own commands.
import { newId } from '../../model/ids';
import { applyChange, type BlockChange, type BlockEdit } from '../../rules/timebox/blockChanges';
import { dropOnPlanner as plannerDrop, type PlannerDrag } from '../../rules/timebox/drops';
import {
  createFreeBlock as newFreeBlock,
  cycleBlockColor as nextColorEdit,
  deleteFreeBlock as deleteEdit,
  renameFreeBlock as renameEdit,
  unscheduleBlock as unscheduleEdit,
} from '../../rules/timebox/freeBlocks';
import { nowMinuteOf } from '../../rules/timebox/nowLine';
import { isTaskBlock } from '../../rules/timebox/plannerDay';
import { finishResize, resizedSlots, startResize, type Edge } from '../../rules/timebox/resize';
import { indexOfSlot } from '../../rules/timebox/slots';
import type { OpsContext } from '../context';
import { selectLookups } from '../derived';
import type { TimeboxState } from '../state';
import { selectGrid, selectVisibleBlocks } from '../timeboxSelectors';
import type { PanelOps } from './panel';

export function timeboxOps(ctx: OpsContext, deps: { panel: PanelOps }) {
  const { panel } = deps;
  const set = (patch: Partial<TimeboxState>) => ctx.update('timebox', patch);
  const own = () => ctx.get().timebox;
  const grid = () => selectGrid(ctx.get());
  const visible = () => selectVisibleBlocks(ctx.get());
  const blocks = () => ctx.get().entities.timeBlocks;

  /** Makes one change locally and sends its command. */
  const run = (change: BlockChange) => {
    ctx.setBlocks((list) => applyChange(list, change));
    if (change.kind === 'create') ctx.send(ctx.api.createTimeBlock(change.block));
    else if (change.kind === 'update') ctx.send(ctx.api.updateTimeBlock(change.id, change.patch));
    else ctx.send(ctx.api.deleteTimeBlock(change.id));
  };

  const perform = (edit: BlockEdit | null) => {
    if (!edit) return;
    run(edit.change);
    if (edit.undoable) ctx.history.record({ label: edit.label, execute: () => run(edit.change), undo: () => run(edit.inverse) });
  };

  const endDrag = () => {
    if (own().plannerDrag !== null || own().dropIndex !== null) set({ plannerDrag: null, dropIndex: null });
  };

  /** A block drag starts where the block starts, so the preview shows at once. */
  const startBlockDrag = (drag: PlannerDrag & { id: string }) => {
    const block = blocks().find((b) => b.id === drag.id);
    set({ plannerDrag: drag, dropIndex: block ? indexOfSlot(block.startSlot, grid()) : null });
  };

  /** Moves the dragged block, or plans the dragged task, at grid `index`; the drag ends either way. */
  const drop = (index: number) => {
    const drag = own().plannerDrag;
    endDrag();
    if (!drag) return;
    const state = ctx.get();
    const { taskById, projectById } = selectLookups(state);
    const task = drag.kind === 'task' ? taskById.get(drag.taskId) : undefined;
    perform(
      plannerDrop(visible(), grid(), index, drag, {
        task,
        projectColor: task && projectById.get(task.projectId)?.color,
        id: newId(),
        today: state.session.currentDay,
      }),
    );
  };

  /** A drag is over grid `index`: answers whether the planner takes it (a tag drag it does not). */
  const dragOver = (index: number) => {
    if (own().plannerDrag === null) return false;
    if (own().dropIndex !== index) set({ dropIndex: index });
    return true;
  };

  const createFreeBlock = (index: number) => {
    const { blockColorCounter } = own();
    const edit = newFreeBlock(visible(), grid(), index, newId(), blockColorCounter);
    if (!edit || edit.change.kind !== 'create') return;
    set({ blockColorCounter: blockColorCounter + 1, editingFreeBlockId: edit.change.block.id });
    perform(edit);
  };

  /** Names the block and closes its editor; the command goes out even for an unchanged title. */
  const renameFreeBlock = (id: string, text: string) => {
    if (own().editingFreeBlockId !== null) set({ editingFreeBlockId: null });
    perform(renameEdit(blocks(), id, text));
  };

  /** Removes a block and what pointed at it: the hover text over it, its selection, its editor. */
  const remove = (id: string, edit: BlockEdit | null) => {
    if (!edit) return;
    perform(edit);
    ctx.update('shown', { hoverInfo: null });
    const { selectedFreeBlockId, editingFreeBlockId } = own();
    if (selectedFreeBlockId === id || editingFreeBlockId === id) {
      set({
        selectedFreeBlockId: selectedFreeBlockId === id ? null : selectedFreeBlockId,
        editingFreeBlockId: editingFreeBlockId === id ? null : editingFreeBlockId,
      });
    }
  };

  const deleteFreeBlock = (id: string) => remove(id, deleteEdit(blocks(), id));
  const unscheduleBlock = (id: string) => remove(id, unscheduleEdit(blocks(), id));

  const clearBlockSelection = () => {
    if (own().selectedFreeBlockId !== null) set({ selectedFreeBlockId: null });
  };

  const deleteSelectedFreeBlock = () => {
    const id = own().selectedFreeBlockId;
    if (id !== null) deleteFreeBlock(id);
  };

  /** Resizes follow the pointer locally; only the release sends, as one undo entry. */
  const resizeStart = (id: string, edge: Edge) => {
    const block = blocks().find((b) => b.id === id);
    const drawnAsTask = !!block && isTaskBlock(block) && selectLookups(ctx.get()).taskById.has(block.taskId);
    set({ resizeSession: startResize(visible(), grid(), id, edge, drawnAsTask) });
  };

  const resizeSteps = (id: string, steps: number) => {
    const session = own().resizeSession;
    if (!session || session.id !== id) return;
    ctx.setBlocks((list) => applyChange(list, { kind: 'update', id, patch: resizedSlots(session, steps) }));
  };

  const resizeEnd = (id: string) => {
    const session = own().resizeSession;
    if (!session || session.id !== id) return;
    set({ resizeSession: null });
    const block = blocks().find((b) => b.id === id);
    if (block) perform(finishResize(session, { startSlot: block.startSlot, endSlot: block.endSlot }));
  };

  const openTask = (taskId: string) => {
    clearBlockSelection();
    panel.open({ type: 'task', mode: 'view', id: taskId });
  };

  /** A release on the grid's empty part: the selection goes and an open panel closes. */
  const emptyRelease = () => {
    clearBlockSelection();
    if (ctx.get().shown.panel.type !== 'none') panel.close();
  };

  return {
    drop,
    dragOver,
    dragLeave: () => {
      if (own().dropIndex !== null) set({ dropIndex: null });
    },
    startTaskDrag: (taskId: string) => set({ plannerDrag: { kind: 'task', taskId } }),
    startFreeBlockDrag: (id: string) => startBlockDrag({ kind: 'freeBlock', id }),
    startTaskBlockDrag: (id: string) => startBlockDrag({ kind: 'taskBlock', id }),
    endDrag,
    blockDragActive: () => own().plannerDrag !== null && own().plannerDrag!.kind !== 'task',
    createFreeBlock,
    startRename: (id: string) => set({ editingFreeBlockId: id }),
    renameFreeBlock,
    cycleBlockColor: (id: string) => perform(nextColorEdit(blocks(), id)),
    deleteFreeBlock,
    unscheduleBlock,
    selectFreeBlock: (id: string) => set({ selectedFreeBlockId: id }),
    clearBlockSelection,
    deleteSelectedFreeBlock,
    resizeStart,
    resizeSteps,
    resizeEnd,
    openTask,
    emptyRelease,
    setScheduleHeight: (height: number) => {
      if (own().scheduleHeight !== height) set({ scheduleHeight: height });
    },
    refreshNow: (now: Date = new Date()) => set({ nowMinute: nowMinuteOf(now) }),
  };
}

export type TimeboxOps = ReturnType<typeof timeboxOps>;
