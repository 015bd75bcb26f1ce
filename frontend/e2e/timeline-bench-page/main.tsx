// The wired Timeline View alone over a large store, as the main view shows it, with the measuring
// the benchmark needs. Each figure has a floor measured beside it in the same page.
import { useMemo } from 'react';
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import { dataApiMethods, type DataApi } from '../../src/api/types';
import type { Area, Project, Task } from '../../src/model/types';
import { addDays, currentDay } from '../../src/rules/days';
import { browserEnvironment } from '../../src/store/context';
import { createOperations } from '../../src/store/operations';
import { PageContext, type PageContextValue } from '../../src/store/pageContext';
import { initialState, type PageState } from '../../src/store/state';
import { createStore, type Store } from '../../src/store/store';
import { PaneResizeContext } from '../../src/views/frame/paneResize';
import { Timeline as WiredTimeline } from '../../src/views/timeline/Timeline';
import '../../src/styles/app.css';

const TASKS = 2000;
const PROJECTS = 40;
const DAYS = 180;
const today = currentDay();
const colors = ['slate', 'amber', 'teal', 'violet', 'cobalt', 'emerald'];
const areas: Area[] = [
  { id: 'area-inbox', title: 'Inbox', color: 'slate', collapsed: false, sortOrder: 0 },
  ...Array.from({ length: 4 }, (_, i) => ({ id: `area-${i}`, title: `Area ${i + 1}`, color: colors[i]!, collapsed: false, sortOrder: i + 1 })),
];
const projects: Project[] = [
  { id: 'project-inbox', areaId: 'area-inbox', title: 'Inbox', color: 'slate', sortOrder: 0, archived: false },
  ...Array.from({ length: PROJECTS }, (_, i) => ({
    id: `project-${i}`,
    areaId: `area-${i % 4}`,
    title: `Project ${i + 1}`,
    color: colors[i % 6]!,
    sortOrder: i + 1,
    archived: false,
  })),
];
const manyTasks: Task[] = Array.from({ length: TASKS }, (_, i) => {
  const when = addDays(today, ((i * 37) % DAYS) - 60);
  return {
    id: `task-${i}`,
    projectId: `project-${i % PROJECTS}`,
    title: `Task number ${i + 1}`,
    status: i % 7 === 0 ? 'in_progress' : 'open',
    when,
    ...(i % 3 === 0 ? { deadline: addDays(when, i % 6) } : {}),
    ...(i % 4 === 0 ? { notes: 'Some notes' } : {}),
    tags: i % 2 === 0 ? ['design', 'urgent'] : [],
    checklist: i % 6 === 0 ? [{ id: `item-${i}`, text: 'step', done: false }] : [],
    sortOrder: Math.floor(i / PROJECTS),
  };
});

/** A few tasks near today, for the pointer tests: "?tasks=few". */
const fewTasks: Task[] = [
  {
    id: 'move',
    projectId: 'project-0',
    title: 'Move me',
    status: 'open',
    when: addDays(today, -1),
    deadline: addDays(today, 2),
    tags: [],
    checklist: [],
    sortOrder: 0,
  },
  {
    id: 'stretch',
    projectId: 'project-0',
    title: 'Stretch me',
    status: 'open',
    when: today,
    deadline: addDays(today, 1),
    tags: [],
    checklist: [],
    sortOrder: 1,
  },
  { id: 'lift', projectId: 'project-4', title: 'Lift me', status: 'open', when: addDays(today, 3), tags: [], checklist: [], sortOrder: 0 },
];
const initialTasks = new URLSearchParams(location.search).get('tasks') === 'few' ? fewTasks : manyTasks;

/** The store of the mounted timeline, for the tests to read its tasks. */
let shownStore: Store<PageState> | undefined;
const noop = () => {};
const answered = async () => ({ data: null });
const quietApi = Object.fromEntries(dataApiMethods.map((method) => [method, answered])) as unknown as DataApi;

/** The page's store and operations over a data API that answers at once, showing the timeline. */
function benchPage(): PageContextValue {
  const start = initialState(undefined, today);
  const store = createStore<PageState>({
    ...start,
    entities: { ...start.entities, areas, projects, tasks: initialTasks },
    navigation: { ...start.navigation, view: 'timeline', focus: 'anytime' },
    session: { ...start.session, loaded: true },
  });
  shownStore = store;
  return { store, ops: createOperations(store, quietApi, browserEnvironment), desktop: false };
}

/** The wired Timeline View, as the main view shows it. */
function Timeline() {
  const page = useMemo(benchPage, []);
  return (
    <PageContext.Provider value={page}>
      <PaneResizeContext.Provider value={noop}>
        <WiredTimeline />
      </PaneResizeContext.Provider>
    </PageContext.Provider>
  );
}

/** The floor of a first render: as many plain elements in the same grid, with no rules behind them. */
function PlainGrid() {
  const cells = useMemo(() => Array.from({ length: TASKS + 100 }, (_, i) => i), []);
  return (
    <div className="tl-scroll" style={{ flex: 1 }}>
      <div className="tl-grid" style={{ gridTemplateColumns: `380px repeat(${DAYS + 90}, 40px)` }}>
        {Array.from({ length: DAYS + 90 }, (_, d) => (
          <div key={`h${d}`} className="tl-day-header" style={{ gridRow: 1, gridColumn: d + 2 }}>
            <span>{d}</span>
          </div>
        ))}
        {cells.map((i) => (
          <div key={i} style={{ display: 'contents' }}>
            <div className="tl-label" style={{ gridRow: i + 2, gridColumn: 1 }}>{`Row ${i}`}</div>
            <div className="tl-row-line" style={{ gridRow: i + 2, gridColumn: `2 / ${DAYS + 92}` }} />
            {i < TASKS && (
              <div className="tl-block" style={{ gridRow: i + 2, gridColumn: `${(i % DAYS) + 2} / ${(i % DAYS) + 4}` }}>
                <span className="tl-block-title">{`Task ${i}`}</span>
              </div>
            )}
          </div>
        ))}
      </div>
    </div>
  );
}

const container = document.getElementById('root')!;
let root: Root | undefined;

function mount(kind: 'timeline' | 'floor') {
  root?.unmount();
  root = createRoot(container);
  const start = performance.now();
  flushSync(() => root!.render(kind === 'timeline' ? <Timeline /> : <PlainGrid />));
  const commit = performance.now();
  void container.offsetHeight;
  return { commit: commit - start, layout: performance.now() - start };
}

const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/** Resolves once `target`'s attributes change, then forces layout; the time from `act` to then. */
async function timed(target: Element, act: () => void): Promise<number> {
  const changed = new Promise<void>((resolve) => {
    const observer = new MutationObserver(() => {
      observer.disconnect();
      resolve();
    });
    observer.observe(target, { attributes: true, subtree: true, childList: true });
  });
  const start = performance.now();
  act();
  await changed;
  void container.offsetHeight;
  return performance.now() - start;
}

const mouse = (type: string, x: number, y: number) => new MouseEvent(type, { bubbles: true, cancelable: true, button: 0, clientX: x, clientY: y });

/** Drags the first bar in view (or pulls its right edge), one move a frame, each far enough to change what is shown. */
async function drag(axis: 'horizontal' | 'vertical' | 'resize', moves: number): Promise<number[]> {
  const scroll = container.querySelector('.tl-scroll')!.getBoundingClientRect();
  const bar = [...container.querySelectorAll<HTMLElement>('.tl-block')].find((el) => {
    const r = el.getBoundingClientRect();
    return r.top > scroll.top + 100 && r.bottom < scroll.bottom && r.left > scroll.left + 400 && r.right < scroll.right;
  })!;
  const r = bar.getBoundingClientRect();
  const x = axis === 'resize' ? r.right - 2 : r.left + 3 + 8;
  const y = r.top + r.height / 2;
  const pressed = axis === 'resize' ? bar.querySelector('.tl-block-edge-right')! : bar;
  pressed.dispatchEvent(mouse('mousedown', x, y));
  const times: number[] = [];
  for (let i = 1; i <= moves; i += 1) {
    await frame();
    const [dx, dy] = axis === 'vertical' ? [0, (i % 10) * 9 + 10] : [(i % 10) * 40 + 20, 0];
    times.push(await timed(bar, () => document.dispatchEvent(mouse('mousemove', x + dx, y + dy))));
  }
  await frame();
  document.dispatchEvent(mouse('mousemove', x, y));
  document.dispatchEvent(mouse('mouseup', x, y));
  return times;
}

/** The floor of a drag frame: the same bar moved by hand, with no rules and no React. */
async function handMoved(moves: number): Promise<number[]> {
  const bar = container.querySelector<HTMLElement>('.tl-block')!;
  const times: number[] = [];
  for (let i = 1; i <= moves; i += 1) {
    await frame();
    times.push(await timed(bar, () => (bar.style.transform = `translateY(${i % 10}px)`)));
  }
  bar.style.transform = '';
  return times;
}

/** Scrolls the whole list through the view and back to the top; returns the most bars drawn at once. */
async function scrollThrough(): Promise<number> {
  const box = container.querySelector<HTMLElement>('.tl-scroll')!;
  let most = 0;
  while (box.scrollTop + box.clientHeight < box.scrollHeight - 1) {
    box.scrollTop += box.clientHeight;
    await frame();
    await frame();
    most = Math.max(most, container.querySelectorAll('.tl-block').length);
  }
  box.scrollTop = 0;
  await frame();
  await frame();
  return most;
}

function counts() {
  const pending = [...container.querySelectorAll<HTMLElement>('[data-pending-rows]')].reduce((sum, el) => sum + Number(el.dataset.pendingRows), 0);
  return { bars: container.querySelectorAll('.tl-block').length, rows: container.querySelectorAll('.tl-label').length, pending };
}

declare global {
  interface Window {
    timelineBench: {
      mount: typeof mount;
      drag: typeof drag;
      handMoved: typeof handMoved;
      scrollThrough: typeof scrollThrough;
      counts: typeof counts;
      task: (id: string) => Task | undefined;
    };
  }
}

window.timelineBench = {
  mount,
  drag,
  handMoved,
  scrollThrough,
  counts,
  task: (id) => shownStore?.getState().entities.tasks.find((t) => t.id === id),
};
