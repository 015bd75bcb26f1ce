import { describe, expect, it } from 'vitest';
import type { TimeBlock } from '../../model/types';
import { makeBlock, makeProject, makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';
import { freeBlockSelected, selectFreeStandingBlocks, selectShownTaskBlocks, selectTimeboxSummary } from '../timeboxSelectors';

const D = '2026-03-04';
// The default hours: grid index 0 is slot 18 (9:00 AM), the grid ends at slot 36.
const planner = (timeBlocks: TimeBlock[] = []) =>
  pageHarness({
    state: {
      projects: [makeProject({ id: 'p1', color: 'amber' })],
      tasks: [makeTask({ id: 't1', projectId: 'p1', title: 'Write' }), makeTask({ id: 't2', projectId: 'gone', title: 'Orphan' })],
      timeBlocks,
    },
  });
const block = (h: ReturnType<typeof planner>, id: string) => h.state().entities.timeBlocks.find((b) => b.id === id);

describe('planning a task by a drop', () => {
  it('makes a two-slot block dated today in the project colour; undo and redo send the reversing commands', () => {
    const h = planner();
    h.ops.timebox.startTaskDrag('t1');
    expect(h.ops.timebox.dragOver(2)).toBe(true);
    expect(h.state().timebox.dropIndex).toBe(2);
    h.ops.timebox.drop(2);
    const made = h.state().entities.timeBlocks[0]!;
    expect(made).toMatchObject({ title: 'Write', startSlot: 20, endSlot: 22, color: '#f5b34c', taskId: 't1', date: D });
    expect(h.state().timebox).toMatchObject({ plannerDrag: null, dropIndex: null });
    expect(h.ops.history.undo()).toBe('Schedule "Write"');
    expect(h.state().entities.timeBlocks).toEqual([]);
    expect(h.ops.history.redo()).toBe('Schedule "Write"');
    expect(h.changes()).toEqual([
      ['createTimeBlock', made],
      ['deleteTimeBlock', made.id],
      ['createTimeBlock', made],
    ]);
  });

  it('refuses an occupied slot: nothing changes, nothing is sent, and the drag still ends', () => {
    const h = planner([makeBlock({ id: 'lunch', startSlot: 20, endSlot: 22 })]);
    h.ops.timebox.startTaskDrag('t1');
    h.ops.timebox.drop(3);
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['lunch']);
    expect(h.changes()).toEqual([]);
    expect(h.ops.history.undo()).toBeUndefined();
    expect(h.state().timebox.plannerDrag).toBeNull();
  });

  it('takes no drag over the grid when nothing of the planner is dragged', () => {
    const h = planner();
    expect(h.ops.timebox.dragOver(4)).toBe(false);
    h.ops.timebox.drop(4);
    expect(h.state().timebox.dropIndex).toBeNull();
    expect(h.changes()).toEqual([]);
  });
});

describe('moving and resizing blocks', () => {
  const blocks = () => [
    makeBlock({ id: 'task', taskId: 't1', date: D, startSlot: 18, endSlot: 22 }),
    makeBlock({ id: 'free', startSlot: 26, endSlot: 28 }),
  ];

  it.each([
    { name: 'a task block', start: 'startTaskBlockDrag' as const, id: 'task', from: [18, 22], index: 6, to: [24, 26], label: 'Move timebox block' },
    { name: 'a free block', start: 'startFreeBlockDrag' as const, id: 'free', from: [26, 28], index: 17, to: [34, 36], label: 'Move block "free"' },
  ])('moves $name by a drop and undoes the move', ({ start, id, from, index, to, label }) => {
    const h = planner(blocks());
    h.ops.timebox[start](id);
    // A block drag starts at the block's own index, and releases on the grid are ignored meanwhile.
    expect(h.state().timebox.dropIndex).toBe(from[0]! - 18);
    expect(h.ops.timebox.blockDragActive()).toBe(true);
    h.ops.timebox.drop(index);
    expect(block(h, id)).toMatchObject({ startSlot: to[0], endSlot: to[1] });
    expect(h.ops.history.undo()).toBe(label);
    expect(block(h, id)).toMatchObject({ startSlot: from[0], endSlot: from[1] });
    expect(h.changes()).toEqual([
      ['updateTimeBlock', id, { startSlot: to[0], endSlot: to[1] }],
      ['updateTimeBlock', id, { startSlot: from[0], endSlot: from[1] }],
    ]);
  });

  it('follows the pointer locally and sends one update at release, stopping at the next block', () => {
    const h = planner(blocks());
    h.ops.timebox.resizeStart('task', 'bottom');
    h.ops.timebox.resizeSteps('task', 2);
    expect(block(h, 'task')).toMatchObject({ startSlot: 18, endSlot: 24 });
    h.ops.timebox.resizeSteps('task', 9);
    expect(block(h, 'task')).toMatchObject({ endSlot: 26 });
    expect(h.changes()).toEqual([]);
    h.ops.timebox.resizeEnd('task');
    expect(h.changes()).toEqual([['updateTimeBlock', 'task', { startSlot: 18, endSlot: 26 }]]);
    expect(h.ops.history.undo()).toBe('Resize task block');
    expect(block(h, 'task')).toMatchObject({ startSlot: 18, endSlot: 22 });
    expect(h.state().timebox.resizeSession).toBeNull();
  });

  it('names a free block resize apart, and a resize that ends where it began records nothing', () => {
    const h = planner(blocks());
    h.ops.timebox.resizeStart('free', 'top');
    h.ops.timebox.resizeSteps('free', 5);
    expect(block(h, 'free')).toMatchObject({ startSlot: 27, endSlot: 28 });
    h.ops.timebox.resizeSteps('free', 0);
    h.ops.timebox.resizeEnd('free');
    expect(h.changes()).toEqual([]);
    h.ops.timebox.resizeStart('free', 'top');
    h.ops.timebox.resizeSteps('free', -20);
    h.ops.timebox.resizeEnd('free');
    expect(block(h, 'free')).toMatchObject({ startSlot: 22, endSlot: 28 });
    expect(h.ops.history.undo()).toBe('Resize block');
  });
});

describe('free blocks', () => {
  it('makes a block on a double-click with the next colour and opens its title editor', () => {
    const h = planner();
    const colors = [0, 2, 4, 6, 8, 10, 12, 14].map((index) => {
      h.ops.timebox.createFreeBlock(index);
      return h.state().entities.timeBlocks.at(-1)!.color;
    });
    expect(colors).toEqual(['#5c6bc0', '#66bb6a', '#ef5350', '#ffa726', '#ab47bc', '#26c6da', '#8d6e63', '#5c6bc0']);
    const last = h.state().entities.timeBlocks.at(-1)!;
    expect(last).toMatchObject({ title: 'Block', startSlot: 32, endSlot: 34 });
    expect(h.state().timebox.editingFreeBlockId).toBe(last.id);
    h.ops.timebox.createFreeBlock(15);
    expect(h.state().entities.timeBlocks).toHaveLength(8);
    expect(h.ops.history.undo()).toBe('Create time block');
    expect(h.changes().at(-1)).toEqual(['deleteTimeBlock', last.id]);
  });

  it('renames, closing the editor; an unchanged title is sent but not recorded', () => {
    const h = planner([makeBlock({ id: 'b', title: 'Lunch' })]);
    h.ops.timebox.startRename('b');
    h.ops.timebox.renameFreeBlock('b', 'Lunch');
    expect(h.state().timebox.editingFreeBlockId).toBeNull();
    expect(h.ops.history.undo()).toBeUndefined();
    h.ops.timebox.renameFreeBlock('b', '');
    expect(block(h, 'b')!.title).toBe('Block');
    expect(h.ops.history.undo()).toBe('Rename block to "Block"');
    expect(h.changes()).toEqual([
      ['updateTimeBlock', 'b', { title: 'Lunch' }],
      ['updateTimeBlock', 'b', { title: 'Block' }],
      ['updateTimeBlock', 'b', { title: 'Lunch' }],
    ]);
  });

  it('cycles the colour, and undo gives the old one back', () => {
    const h = planner([makeBlock({ id: 'b', color: '#8d6e63' })]);
    h.ops.timebox.cycleBlockColor('b');
    expect(block(h, 'b')!.color).toBe('#5c6bc0');
    expect(h.ops.history.undo()).toBe('Change block color');
    expect(block(h, 'b')!.color).toBe('#8d6e63');
  });

  it('deletes the selected block from the action, clearing the selection and the hover text; undo puts it back last', () => {
    const h = planner([makeBlock({ id: 'b', title: 'Lunch' }), makeBlock({ id: 'c', startSlot: 30, endSlot: 31 })]);
    expect(h.perform('deleteSelection')).toBe(false);
    h.ops.timebox.selectFreeBlock('b');
    h.ops.hover.set({ title: 'Lunch', body: '' });
    expect(h.perform('deleteSelection')).toBe(true);
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['c']);
    expect(h.members()).toMatchObject({ selectedFreeBlockId: null, hoverInfo: null });
    expect(h.ops.history.undo()).toBe('Delete block "Lunch"');
    expect(h.state().entities.timeBlocks.map((b) => b.id)).toEqual(['c', 'b']);
    expect(h.changes()).toEqual([
      ['deleteTimeBlock', 'b'],
      ['createTimeBlock', makeBlock({ id: 'b', title: 'Lunch' })],
    ]);
  });

  it('clears the selection from the action, and a selection whose block is gone selects nothing', () => {
    const h = planner([makeBlock({ id: 'b' })]);
    h.ops.timebox.selectFreeBlock('b');
    expect(h.perform('dismiss')).toBe(true);
    expect(freeBlockSelected(h.state())).toBe(false);
    h.ops.timebox.selectFreeBlock('missing');
    expect(freeBlockSelected(h.state())).toBe(false);
    expect(h.perform('deleteSelection')).toBe(false);
  });
});

describe('task blocks and the grid', () => {
  it('unschedules a task block; undo plans it again', () => {
    const planned = makeBlock({ id: 'k', title: 'Write', taskId: 't1', date: D });
    const h = planner([planned]);
    h.ops.timebox.unscheduleBlock('k');
    expect(h.state().entities.timeBlocks).toEqual([]);
    expect(h.ops.history.undo()).toBe('Unschedule "Write"');
    expect(h.changes()).toEqual([
      ['deleteTimeBlock', 'k'],
      ['createTimeBlock', planned],
    ]);
  });

  it('adds a dropped tag once', () => {
    const h = planner();
    h.ops.tasks.addTag('t1', 'urgent');
    h.ops.tasks.addTag('t1', 'urgent');
    expect(h.changes()).toEqual([['updateTask', 't1', { tags: ['urgent'] }]]);
  });

  it('closes an open panel and clears the selection on a release on the empty grid; a task block opens its task', () => {
    const h = planner([makeBlock({ id: 'b' })]);
    h.ops.timebox.selectFreeBlock('b');
    h.ops.timebox.openTask('t1');
    expect(h.members()).toMatchObject({ selectedFreeBlockId: null, panel: { type: 'task', mode: 'view', id: 't1' } });
    h.ops.timebox.selectFreeBlock('b');
    h.ops.timebox.emptyRelease();
    expect(h.members()).toMatchObject({ selectedFreeBlockId: null, panel: { type: 'none' } });
  });

  it('draws a block whose task is gone free-standing, outside the scheduled tasks but inside the planned time', () => {
    const h = planner([
      makeBlock({ id: 'mine', taskId: 't1', date: D, startSlot: 18, endSlot: 20 }),
      makeBlock({ id: 'lost', title: 'Old plan', taskId: 'deleted', date: D, startSlot: 20, endSlot: 22 }),
    ]);
    expect(selectShownTaskBlocks(h.state()).map((s) => s.block.id)).toEqual(['mine']);
    expect(selectFreeStandingBlocks(h.state()).map((b) => b.id)).toEqual(['lost']);
    expect(selectTimeboxSummary(h.state())).toMatchObject({ scheduledTasks: 1, scheduledMinutes: 120, freeMinutes: 420 });
    h.ops.timebox.deleteFreeBlock('lost');
    expect(h.changes()).toEqual([['deleteTimeBlock', 'lost']]);
  });
});
