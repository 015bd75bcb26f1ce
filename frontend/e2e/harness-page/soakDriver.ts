// The soak's random changes, run inside the page through the same operations and actions the
// views, editors, keys and drags call. Each stretch is replayable from its seed alone: every
// choice is drawn from the generator and the page's own lists, never from ids or the clock.
import type { ActionName } from '../../src/actions/registry';
import { newId } from '../../src/model/ids';
import { INBOX_AREA_ID, INBOX_PROJECT_ID, type ChecklistItem, type Task, type TaskStatus } from '../../src/model/types';
import { reorderedAreas, reorderedProjects } from '../../src/rules/dragOrder';
import { workingTags } from '../../src/rules/tagEdits';
import type { Operations } from '../../src/store/operations';
import type { PageState } from '../../src/store/state';
import { selectGrid, selectVisibleBlocks } from '../../src/store/timeboxSelectors';
import { below, pick, seededRandom, type Random } from './random';
import type { CallTracker } from './trackedApi';

export interface SoakPage {
  ops: Operations;
  state: () => PageState;
  perform: (name: ActionName) => boolean;
  calls: CallTracker;
  /** Names the step running now, for the record of a failed call. */
  setStep(label: string): void;
}

type Change = (page: SoakPage, random: Random) => void;

const STATUSES: readonly TaskStatus[] = ['open', 'in_progress', 'paused', 'completed', 'cancelled'];
const COLORS = ['slate', 'amber', 'teal', 'violet', 'cobalt', 'emerald'];
const LABELS = ['home', 'errand', 'deep work', 'waiting', 'Ünïcode ✓', 'quote"d'];
const WORDS = ['Call', 'Plan', 'Fix', 'Write', 'Review', 'Buy', 'Send', 'Draft', 'Sort', 'Pay', 'Ask', 'Book'];
const STATUS_ACTIONS: readonly ActionName[] = ['startTask', 'pauseTask', 'completeTask', 'cancelTask', 'reopenTask'];

const words = (random: Random, n: number) => Array.from({ length: n }, () => pick(random, WORDS)!).join(' ');
const title = (random: Random) => `${words(random, 1 + below(random, 3))} ${below(random, 1000)}`;
/** A day around now: some past, some future, all valid. */
const day = (random: Random) => {
  const date = new Date(Date.UTC(2026, 11, 1) + below(random, 60) * 86_400_000);
  return date.toISOString().slice(0, 10);
};

const tasksOf = (page: SoakPage) => page.state().entities.tasks;
const aTask = (page: SoakPage, random: Random): Task | undefined => pick(random, tasksOf(page));
const aProjectId = (page: SoakPage, random: Random) => pick(random, page.state().entities.projects)!.id;
const withChecklist = (page: SoakPage, random: Random) =>
  pick(
    random,
    tasksOf(page).filter((t) => t.checklist.length > 0),
  );
/** A block planned for a task on the shown day. */
const aTaskBlock = (page: SoakPage, random: Random) =>
  pick(
    random,
    selectVisibleBlocks(page.state()).filter((b) => b.taskId),
  );
const nonInboxAreas = (page: SoakPage) => page.state().entities.areas.filter((a) => a.id !== INBOX_AREA_ID);
const nonInboxProjects = (page: SoakPage) => page.state().entities.projects.filter((p) => p.id !== INBOX_PROJECT_ID);

/** A label for a task: mostly a known one, now and then one the list does not hold yet. */
const aLabel = (page: SoakPage, random: Random) =>
  random() < 0.8 ? (pick(random, page.state().entities.tags)?.label ?? pick(random, LABELS)!) : pick(random, LABELS)!;

/** Opens the task's panel as a click on its card does. */
const openTask = (page: SoakPage, id: string) => page.ops.panel.open({ type: 'task', mode: 'view', id });

/** A question that asks before deleting is answered: mostly yes, sometimes Cancel. */
const answer = (page: SoakPage, random: Random) => {
  const asked = page.state().shown.confirmation;
  if (!asked) return;
  if (random() < 0.85) asked.onSave();
  else page.ops.confirmation.dismiss();
};

const onTask =
  (change: (page: SoakPage, random: Random, task: Task) => void): Change =>
  (page, random) => {
    const task = aTask(page, random);
    if (task) change(page, random, task);
  };

/** A change of one item of a task that has a checklist. */
const onItem =
  (change: (page: SoakPage, task: Task, item: ChecklistItem, random: Random) => void): Change =>
  (page, random) => {
    const task = withChecklist(page, random);
    if (task) change(page, task, pick(random, task.checklist)!, random);
  };

const onBlock =
  (change: (page: SoakPage, random: Random, id: string) => void, freeOnly = false): Change =>
  (page, random) => {
    const shown = selectVisibleBlocks(page.state()).filter((b) => !freeOnly || !b.taskId);
    const block = pick(random, shown);
    if (block) change(page, random, block.id);
  };

const gridIndex = (page: SoakPage, random: Random) => below(random, selectGrid(page.state()).slotCount);

/** The changes and how often each is drawn; the task count keeps the board at a size a person has. */
const changes: { weight: (page: SoakPage) => number; name: string; run: Change }[] = [
  {
    name: 'create a task in the editor',
    weight: (p) => (tasksOf(p).length < 60 ? 8 : 2),
    run: (page, random) => {
      const tags = random() < 0.4 ? [aLabel(page, random)] : [];
      for (const label of tags) page.ops.tags.ensure(label);
      page.ops.tasks.create({
        title: title(random),
        projectId: aProjectId(page, random),
        status: random() < 0.8 ? undefined : pick(random, STATUSES),
        when: random() < 0.5 ? undefined : random() < 0.5 ? 'Today' : day(random),
        deadline: random() < 0.7 ? undefined : day(random),
        notes: random() < 0.7 ? undefined : words(random, 5),
        tags,
        checklist: Array.from({ length: below(random, 4) }, () => ({ id: newId(), text: words(random, 2), done: random() < 0.3 })),
      });
    },
  },
  {
    name: 'quick add a task',
    weight: (p) => (tasksOf(p).length < 60 ? 4 : 1),
    run: (page, random) => page.ops.tasks.quickAdd(`  ${title(random)} `),
  },
  { name: 'rename a task', weight: () => 5, run: onTask((page, random, task) => page.ops.tasks.change(task.id, { title: title(random) })) },
  {
    name: 'edit or clear notes',
    weight: () => 3,
    run: onTask((page, random, task) => page.ops.tasks.change(task.id, { notes: random() < 0.3 ? null : words(random, 4) })),
  },
  {
    name: 'plan or clear the when day',
    weight: () => 4,
    run: onTask((page, random, task) => page.ops.tasks.change(task.id, { when: random() < 0.3 ? null : random() < 0.3 ? 'Today' : day(random) })),
  },
  {
    name: 'set or clear the deadline',
    weight: () => 3,
    run: onTask((page, random, task) => page.ops.tasks.change(task.id, { deadline: random() < 0.3 ? undefined : day(random) })),
  },
  {
    name: 'save the editor with several fields',
    weight: () => 3,
    run: onTask((page, random, task) => {
      const checklist = task.checklist.filter(() => random() < 0.8).map((i) => (random() < 0.3 ? { ...i, done: !i.done } : i));
      if (random() < 0.5) checklist.push({ id: newId(), text: words(random, 2), done: false });
      page.ops.tasks.change(task.id, { title: title(random), notes: words(random, 3), deadline: day(random), checklist });
    }),
  },
  { name: 'set a status', weight: () => 6, run: onTask((page, random, task) => page.ops.tasks.change(task.id, { status: pick(random, STATUSES)! })) },
  {
    name: 'status action on the open task',
    weight: () => 5,
    run: onTask((page, random, task) => {
      openTask(page, task.id);
      page.perform(pick(random, STATUS_ACTIONS)!);
    }),
  },
  {
    name: 'move the open task to Today',
    weight: () => 2,
    run: onTask((page, _random, task) => {
      openTask(page, task.id);
      page.perform('moveTaskToToday');
    }),
  },
  {
    name: 'nudge the open task on the timeline',
    weight: () => 2,
    run: onTask((page, random, task) => {
      page.ops.navigation.setView('timeline');
      openTask(page, task.id);
      page.perform(random() < 0.5 ? 'nudgeTaskEarlier' : 'nudgeTaskLater');
    }),
  },
  {
    name: 'move a task to another project',
    weight: () => 5,
    run: onTask((page, random, task) => page.ops.tasks.change(task.id, { projectId: aProjectId(page, random) })),
  },
  {
    name: 'tag a task',
    weight: () => 4,
    run: onTask((page, random, task) => {
      const label = aLabel(page, random);
      if (task.tags.includes(label)) return;
      page.ops.tags.ensure(label);
      page.ops.tasks.change(task.id, { tags: [...task.tags, label] });
    }),
  },
  {
    name: 'drop a tag on a planned task',
    weight: () => 1,
    run: (page, random) => {
      const block = aTaskBlock(page, random);
      const label = pick(random, page.state().entities.tags)?.label;
      if (block?.taskId && label) page.ops.tasks.addTag(block.taskId, label);
    },
  },
  {
    name: 'untag a task',
    weight: () => 2,
    run: (page, random) => {
      const task = pick(
        random,
        tasksOf(page).filter((t) => t.tags.length > 0),
      );
      if (!task) return;
      const dropped = below(random, task.tags.length);
      page.ops.tasks.change(task.id, { tags: task.tags.filter((_, i) => i !== dropped) });
    },
  },
  { name: 'add a checklist item', weight: () => 4, run: onTask((page, random, task) => page.ops.checklist.add(task.id, words(random, 2))) },
  { name: 'check or uncheck an item', weight: () => 4, run: onItem((page, task, item) => page.ops.checklist.toggle(task.id, item.id)) },
  { name: 'edit an item', weight: () => 2, run: onItem((page, task, item, random) => page.ops.checklist.edit(task.id, item.id, words(random, 3))) },
  { name: 'remove an item', weight: () => 3, run: onItem((page, task, item) => page.ops.checklist.remove(task.id, item.id)) },
  {
    name: 'delete the open task with the Delete key',
    weight: (p) => (tasksOf(p).length > 20 ? 3 : 1),
    run: onTask((page, _random, task) => {
      openTask(page, task.id);
      page.perform('deleteSelection');
    }),
  },
  {
    name: 'delete a task from its panel',
    weight: (p) => (tasksOf(p).length > 20 ? 2 : 1),
    run: onTask((page, random, task) => {
      page.ops.panel.open({ type: 'task', mode: 'edit', id: task.id });
      page.ops.deletes.task(task.id);
      answer(page, random);
    }),
  },
  {
    name: 'delete a task from its context menu',
    weight: () => 1,
    run: onTask((page, random, task) => {
      page.ops.deletes.taskFromMenu(task.id);
      answer(page, random);
    }),
  },
  { name: 'undo', weight: () => 10, run: (page) => void page.ops.history.undo() },
  {
    name: 'undo several',
    weight: () => 2,
    run: (page, random) => {
      for (let i = 2 + below(random, 6); i > 0; i -= 1) page.ops.history.undo();
    },
  },
  { name: 'redo', weight: () => 6, run: (page) => void page.ops.history.redo() },
  { name: 'create a free block', weight: () => 3, run: (page, random) => page.ops.timebox.createFreeBlock(gridIndex(page, random)) },
  {
    name: 'rename a free block',
    weight: () => 2,
    run: onBlock((page, random, id) => page.ops.timebox.renameFreeBlock(id, random() < 0.2 ? '' : words(random, 2)), true),
  },
  { name: 'recolour a free block', weight: () => 1, run: onBlock((page, _random, id) => page.ops.timebox.cycleBlockColor(id), true) },
  { name: 'delete a free block', weight: () => 1, run: onBlock((page, _random, id) => page.ops.timebox.deleteFreeBlock(id), true) },
  {
    name: 'plan a task on the day planner',
    weight: () => 4,
    run: onTask((page, random, task) => {
      page.ops.timebox.startTaskDrag(task.id);
      page.ops.timebox.drop(gridIndex(page, random));
    }),
  },
  {
    name: 'move a block',
    weight: () => 3,
    run: onBlock((page, random, id) => {
      const block = page.state().entities.timeBlocks.find((b) => b.id === id)!;
      if (block.taskId) page.ops.timebox.startTaskBlockDrag(id);
      else page.ops.timebox.startFreeBlockDrag(id);
      page.ops.timebox.drop(gridIndex(page, random));
    }),
  },
  {
    name: 'resize a block',
    weight: () => 2,
    run: onBlock((page, random, id) => {
      page.ops.timebox.resizeStart(id, random() < 0.5 ? 'top' : 'bottom');
      page.ops.timebox.resizeSteps(id, below(random, 7) - 3);
      page.ops.timebox.resizeEnd(id);
    }),
  },
  {
    name: 'unschedule a task block',
    weight: () => 1,
    run: (page, random) => {
      const block = aTaskBlock(page, random);
      if (block) page.ops.timebox.unscheduleBlock(block.id);
    },
  },
  {
    name: 'create an area',
    weight: (p) => (nonInboxAreas(p).length < 4 ? 1 : 0.2),
    run: (page, random) =>
      page.ops.areas.save({ title: title(random), color: pick(random, COLORS)!, description: random() < 0.5 ? words(random, 3) : undefined }),
  },
  {
    name: 'edit an area',
    weight: () => 1,
    run: (page, random) => {
      const area = pick(random, nonInboxAreas(page));
      if (area)
        page.ops.areas.save({
          id: area.id,
          title: title(random),
          color: pick(random, COLORS)!,
          description: random() < 0.5 ? words(random, 3) : undefined,
        });
    },
  },
  {
    name: 'collapse or expand an area',
    weight: () => 1,
    run: (page, random) => page.ops.areas.toggleCollapsed(pick(random, page.state().entities.areas)!.id),
  },
  {
    name: 'create a project',
    weight: (p) => (nonInboxProjects(p).length < 6 ? 1.5 : 0.3),
    run: (page, random) => {
      const area = pick(random, nonInboxAreas(page));
      if (area)
        page.ops.projects.save({
          title: title(random),
          areaId: area.id,
          color: pick(random, COLORS)!,
          description: random() < 0.3 ? words(random, 2) : undefined,
        });
    },
  },
  {
    name: 'edit a project',
    weight: () => 1,
    run: (page, random) => {
      const project = pick(random, nonInboxProjects(page));
      const area = pick(random, nonInboxAreas(page));
      if (project && area) page.ops.projects.save({ id: project.id, title: title(random), areaId: area.id, color: pick(random, COLORS)! });
    },
  },
  {
    name: 'reorder areas',
    weight: () => 1,
    run: (page, random) => {
      const areas = page.state().entities.areas;
      const [dragged, target] = [pick(random, nonInboxAreas(page)), pick(random, nonInboxAreas(page))];
      if (dragged && target) page.ops.ordering.setAreaOrders(reorderedAreas(areas, dragged.id, target.id, random() < 0.5 ? 'above' : 'below'));
    },
  },
  {
    name: 'reorder projects',
    weight: () => 1,
    run: (page, random) => {
      const projects = page.state().entities.projects;
      const dragged = pick(random, nonInboxProjects(page));
      const target =
        dragged &&
        pick(
          random,
          projects.filter((p) => p.areaId === dragged.areaId),
        );
      if (dragged && target)
        page.ops.ordering.setProjectOrders(reorderedProjects(projects, dragged.areaId, dragged.id, target.id, random() < 0.5 ? 'above' : 'below'));
    },
  },
  {
    name: 'move a project to another area',
    weight: () => 1,
    run: (page, random) => {
      const [project, area] = [pick(random, nonInboxProjects(page)), pick(random, nonInboxAreas(page))];
      if (project && area) page.ops.ordering.moveProjectToArea(project.id, area.id);
    },
  },
  {
    name: 'delete a project',
    weight: (p) => (nonInboxProjects(p).length > 3 ? 0.4 : 0),
    run: (page, random) => {
      page.ops.deletes.project(pick(random, nonInboxProjects(page))!.id);
      answer(page, random);
    },
  },
  {
    name: 'delete an area',
    weight: (p) => (nonInboxAreas(p).length > 3 ? 0.2 : 0),
    run: (page, random) => {
      page.ops.deletes.area(pick(random, nonInboxAreas(page))!.id);
      answer(page, random);
    },
  },
  {
    name: 'rename, recolour, add or remove a tag in the tag manager',
    weight: () => 1,
    run: (page, random) => {
      const opened = page.state().entities.tags;
      const entries = workingTags(opened);
      const at = below(random, entries.length + 1);
      const kind = random();
      if (kind < 0.25 || at === entries.length) entries.push({ label: `tag ${below(random, 100)}`, color: '#123abc', origLabel: '' });
      else if (kind < 0.5) entries.splice(at, 1);
      else if (kind < 0.75) entries[at] = { ...entries[at]!, label: `${entries[at]!.label.slice(0, 8)} ${below(random, 10)}` };
      else entries[at] = { ...entries[at]!, color: '#abcdef' };
      page.ops.panel.show({ type: 'tags' });
      page.ops.tags.saveManaged(opened, entries);
    },
  },
  {
    name: 'switch the view',
    weight: () => 1,
    run: (page, random) => page.ops.navigation.setView(pick(random, ['task', 'timeline', 'timebox'] as const)!),
  },
  { name: 'close the panel', weight: () => 1, run: (page) => page.ops.panel.close() },
];

function draw(page: SoakPage, random: Random) {
  const weights = changes.map((c) => c.weight(page));
  let at = random() * weights.reduce((a, b) => a + b, 0);
  for (const [i, change] of changes.entries()) {
    at -= weights[i]!;
    if (at < 0) return change;
  }
  return changes[changes.length - 1]!;
}

/** Milliseconds spent making the changes, waiting for frames and waiting for the store's answers. */
export interface Spent {
  changes: number;
  frames: number;
  idle: number;
}

/** After the next frame has been drawn: what a user sees once the page has taken a change. */
export const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** Resolves once every call the page sent has been answered. */
export async function idle(calls: CallTracker) {
  while (calls.inFlight() > 0) await new Promise((resolve) => setTimeout(resolve, 5));
}

/**
 * Runs `count` changes from step `from` on: most back to back, some after the page drew the
 * last one, a few after the store answered everything sent so far. Stops at the first change
 * that throws and names it.
 */
export async function runStretch(page: SoakPage, seed: number, from: number, count: number): Promise<{ failed?: string; spent: Spent }> {
  const random = seededRandom(seed);
  const spent: Spent = { changes: 0, frames: 0, idle: 0 };
  let mark = performance.now();
  const lap = (part: keyof Spent) => {
    const now = performance.now();
    spent[part] += now - mark;
    mark = now;
  };
  for (let step = from; step < from + count; step += 1) {
    const change = draw(page, random);
    page.setStep(`step ${step} (${change.name})`);
    try {
      change.run(page, random);
    } catch (error) {
      return { failed: `step ${step} (${change.name}) threw: ${error instanceof Error ? error.stack : String(error)}`, spent };
    }
    lap('changes');
    const pace = random();
    if (pace > 0.98) {
      await idle(page.calls);
      lap('idle');
    } else if (pace > 0.92) {
      await nextFrame();
      lap('frames');
    }
  }
  return { spent };
}
