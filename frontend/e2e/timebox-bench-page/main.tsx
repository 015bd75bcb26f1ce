// The Timebox View alone over a large day, driven as the page will drive it: one block resized
// slot by slot through the model, a drag moving over the slots. Figures go to window.__timebox.
import { useMemo, useState } from 'react';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import type { Project, Task, TimeBlock } from '../../src/model/types';
import { defaultPreferences } from '../../src/prefs/prefs';
import { timeboxTasks } from '../../src/rules/lists';
import { applyChange } from '../../src/rules/timebox/blockChanges';
import { dayBlocks, plannerDay, visibleBlocks } from '../../src/rules/timebox/plannerDay';
import { freeStandingBlocks, scheduledTaskCount, shownTaskBlocks } from '../../src/rules/timebox/dayBlocks';
import { dropPreview } from '../../src/rules/timebox/drops';
import { resizedSlots, startResize, type ResizeSession } from '../../src/rules/timebox/resize';
import { gridOf } from '../../src/rules/timebox/slots';
import { timeboxSummary } from '../../src/rules/timebox/summary';
import { TimeboxView, type TimeboxViewProps } from '../../src/views/timebox/TimeboxView';
import '../../src/styles/app.css';

const TODAY = '2026-03-04';
const colors = ['slate', 'amber', 'teal', 'violet', 'cobalt', 'emerald'];
const nothing = () => {};
const none = () => null;
const callbacks = {
  cardCallbacks: { onOpenTask: nothing, onTaskMenu: nothing, onTaskDragStart: nothing, onTaskDragEnd: nothing, draggedTag: none, onTagDrop: nothing },
  gridCallbacks: {
    onCreateFreeBlock: nothing,
    onSlotDragOver: () => true,
    onSlotDragLeave: nothing,
    onSlotDrop: nothing,
    onEmptyRelease: nothing,
    blockDragActive: () => false,
  },
  taskBlockCallbacks: {
    onOpenTask: nothing,
    onTaskMenu: nothing,
    onDragStart: nothing,
    onDragEnd: nothing,
    onUnschedule: nothing,
    draggedTag: none,
    onTagDrop: nothing,
    onResizeStart: nothing,
    onResizeSteps: nothing,
    onResizeEnd: nothing,
  },
  freeBlockCallbacks: {
    onSelect: nothing,
    onDragStart: nothing,
    onDragEnd: nothing,
    onStartRename: nothing,
    onRename: nothing,
    onCycleColor: nothing,
    onDelete: nothing,
    onResizeStart: nothing,
    onResizeSteps: nothing,
    onResizeEnd: nothing,
  },
};
const hoverHandlers = { onMouseEnter: nothing, onMouseLeave: nothing };
const hoverProps = () => hoverHandlers;
const display = defaultPreferences().tbDisplay;
const tagColors = new Map([['urgent', '#ff6b5c']]);
const grid = gridOf(0, 23);

function makeDay(taskCount: number, blockCount: number) {
  const projects: Project[] = Array.from({ length: 10 }, (_, i) => ({
    id: `p${i}`,
    areaId: 'a',
    title: `Project ${i}`,
    color: colors[i % 6]!,
    sortOrder: i,
    archived: false,
  }));
  const tasks: Task[] = Array.from({ length: taskCount }, (_, i) => ({
    id: `t${i}`,
    projectId: `p${i % 10}`,
    title: `Task number ${i + 1}`,
    status: i % 7 === 0 ? 'in_progress' : 'open',
    ...(i % 3 === 0 ? { deadline: `2026-0${1 + (i % 9)}-1${i % 10}` } : {}),
    ...(i % 5 === 0 ? { when: 'Today' } : {}),
    tags: i % 2 === 0 ? ['urgent'] : [],
    checklist: [],
    sortOrder: i,
  }));
  // Blocks crowd the first 40 slots, some free, most of tasks; the last one has room to grow.
  const blocks: TimeBlock[] = Array.from({ length: blockCount }, (_, i) => {
    const start = i === blockCount - 1 ? 40 : i % 38;
    const kind = i % 5 === 0 ? {} : { taskId: `t${i % Math.max(1, taskCount)}`, date: TODAY };
    return { id: `b${i}`, title: `Block ${i}`, startSlot: start, endSlot: start + 2, color: '#5c6bc0', ...kind };
  });
  return { projects, tasks, blocks };
}

interface Driver {
  resize(steps: number): void;
  dragOver(index: number | null): void;
}

function Planner({ day, driver }: { day: ReturnType<typeof makeDay>; driver: Partial<Driver> }) {
  const [blocks, setBlocks] = useState(day.blocks);
  const [dropIndex, setDropIndex] = useState<number | null>(null);
  const [session] = useState<ResizeSession | null>(() => {
    const last = day.blocks.at(-1);
    return last ? startResize(visibleBlocks(day.blocks, TODAY), grid, last.id, 'bottom', !!last.taskId) : null;
  });
  driver.resize = (steps) =>
    session && setBlocks((list) => applyChange(list, { kind: 'update', id: session.id, patch: resizedSlots(session, steps) }));
  driver.dragOver = setDropIndex;

  const projectById = useMemo(() => new Map(day.projects.map((p) => [p.id, p])), [day.projects]);
  const taskById = useMemo(() => new Map(day.tasks.map((t) => [t.id, t])), [day.tasks]);
  const list = useMemo(() => timeboxTasks(day.tasks, 'anytime', undefined, TODAY), [day.tasks]);
  const shownDay = useMemo(() => plannerDay(blocks, TODAY), [blocks]);
  const visible = useMemo(() => visibleBlocks(blocks, shownDay), [blocks, shownDay]);
  const byTask = useMemo(() => dayBlocks(blocks, shownDay), [blocks, shownDay]);
  const taskBlocks = useMemo(() => shownTaskBlocks(byTask, taskById, undefined, ''), [byTask, taskById]);
  const freeBlocks = useMemo(() => freeStandingBlocks(visible, taskById, ''), [visible, taskById]);
  const summary = useMemo(() => timeboxSummary(list.length, scheduledTaskCount(byTask, taskById), visible, grid), [list, byTask, taskById, visible]);
  const preview = useMemo(
    () => (dropIndex === null ? null : dropPreview(visible, grid, dropIndex, { kind: 'task', taskId: 't0' })),
    [visible, dropIndex],
  );

  const props: TimeboxViewProps = {
    tasks: list,
    projectById,
    selectedTaskId: undefined,
    display,
    today: TODAY,
    tagColors,
    hoverProps,
    sidebarWidth: 280,
    onSidebarResizeStart: nothing,
    onSidebarResizeReset: nothing,
    summary,
    grid,
    slotHeight: 24,
    dropIndex,
    preview,
    nowMinute: 600,
    taskBlocks,
    freeBlocks,
    selectedFreeBlockId: null,
    editingFreeBlockId: null,
    onScheduleAreaHeight: nothing,
    ...callbacks,
  };
  return <TimeboxView {...props} />;
}

const settle = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
/** Milliseconds for a synchronous render of `change` and the layout after it. */
function timed(change: () => void): number {
  const start = performance.now();
  flushSync(change);
  void document.body.offsetHeight;
  return performance.now() - start;
}

/** Renders a planner of the given size, then drives it; every figure in milliseconds. */
async function measure(taskCount: number, blockCount: number, frames: number) {
  const host = document.getElementById('root')!;
  const day = makeDay(taskCount, blockCount);
  const driver: Partial<Driver> = {};
  let root: Root | undefined;
  const first = timed(() => {
    root = createRoot(host);
    root.render(<Planner day={day} driver={driver} />);
  });
  await settle();
  const drawnBlocks = host.querySelectorAll('.tb-block, .tb-timeblock').length;
  const resize: number[] = [];
  const dragOver: number[] = [];
  for (let i = 0; i < frames; i += 1) {
    resize.push(timed(() => driver.resize!((i % 5) + 1)));
    await settle();
    dragOver.push(timed(() => driver.dragOver!(i % grid.slotCount)));
    await settle();
  }
  root!.unmount();
  return { first, resize, dragOver, drawnBlocks };
}

declare global {
  interface Window {
    __timebox?: { measure: typeof measure };
  }
}
window.__timebox = { measure };
