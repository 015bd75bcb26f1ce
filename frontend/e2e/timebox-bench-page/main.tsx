// The whole page, as it ships, over a crowded planner day: the store is filled in the page and
// the Timebox View is drawn and driven through the page's own operations, selectors and views.
// Figures go to window.__timebox.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { dataApi, isDesktop } from '../../src/api/dataApi';
import { AppView } from '../../src/app/AppView';
import { useAppShell } from '../../src/app/useAppShell';
import type { Project, Task, TimeBlock } from '../../src/model/types';
import type { PageContextValue } from '../../src/store/pageContext';
import { plannerDrags } from '../../src/views/timebox/plannerDrags';
import { PageContext } from '../../src/store/pageContext';
import '../../src/styles/app.css';

const colors = ['slate', 'amber', 'teal', 'violet', 'cobalt', 'emerald'];

function makeDay(taskCount: number, blockCount: number, today: string) {
  const projects: Project[] = Array.from({ length: 10 }, (_, i) => ({
    id: `p${i}`,
    areaId: 'area-inbox',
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
    const kind = i % 5 === 0 ? {} : { taskId: `t${i % Math.max(1, taskCount)}`, date: today };
    return { id: `b${i}`, title: `Block ${i}`, startSlot: start, endSlot: start + 2, color: '#5c6bc0', ...kind };
  });
  return { projects, tasks, blocks };
}

const settle = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
/** Milliseconds for a synchronous render of `change` and the layout after it. */
function timed(change: () => void): number {
  const start = performance.now();
  flushSync(change);
  void document.body.offsetHeight;
  return performance.now() - start;
}

let page: PageContextValue | undefined;

/**
 * Fills the store with a day of the given size, then shows the Timebox View and drives it: one
 * block resized slot by slot, a block dragged over the slots. Every figure in milliseconds.
 */
async function measure(taskCount: number, blockCount: number, frames: number) {
  const { store, ops } = page!;
  flushSync(() => ops.navigation.setView('task'));
  // The whole day is shown, so that every block of the crowded day is on the grid.
  ops.prefs.set({ tbStartHour: 0, tbEndHour: 23 });
  const day = makeDay(taskCount, blockCount, store.getState().session.currentDay);
  store.update('entities', {
    projects: [...store.getState().entities.projects.filter((p) => p.id === 'project-inbox'), ...day.projects],
    tasks: day.tasks,
    timeBlocks: day.blocks,
  });
  await settle();
  const first = timed(() => ops.navigation.setView('timebox'));
  await settle();
  const drawnBlocks = document.querySelectorAll('.tb-block, .tb-timeblock').length;
  const slotCount = document.querySelectorAll('.tb-slot').length;
  const last = day.blocks.at(-1)!;
  const resize: number[] = [];
  const dragOver: number[] = [];
  ops.timebox.resizeStart(last.id, 'bottom');
  for (let i = 0; i < frames; i += 1) {
    resize.push(timed(() => ops.timebox.resizeSteps(last.id, (i % 5) + 1)));
    await settle();
  }
  ops.timebox.resizeEnd(last.id);
  const drags = plannerDrags(ops.timebox);
  drags.startBlockDrag({ kind: 'taskBlock', id: day.blocks[Math.min(1, day.blocks.length - 1)]!.id });
  await settle();
  for (let i = 0; i < frames; i += 1) {
    dragOver.push(timed(() => drags.dragOver(i % slotCount)));
    await settle();
  }
  drags.endDrag();
  return { first, resize, dragOver, drawnBlocks };
}

function Bench() {
  const app = useAppShell({ api: dataApi, storage: undefined, desktop: isDesktop });
  page = app;
  return (
    <PageContext.Provider value={app}>
      <AppView />
    </PageContext.Provider>
  );
}

declare global {
  interface Window {
    __timebox?: { measure: typeof measure; ready: () => boolean };
  }
}
createRoot(document.getElementById('root')!).render(<Bench />);
window.__timebox = { measure, ready: () => page?.store.getState().session.loaded === true };
