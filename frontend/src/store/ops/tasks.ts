import { newId } from '../../model/ids';
import { INBOX_PROJECT_ID, type ChecklistItem, type Task, type TaskPatch, type TaskStatus } from '../../model/types';
import { isFinished } from '../../rules/focus';
import type { OpsContext } from '../context';
import { checklistAsStored, diffChecklist, mergeTask, previousValues } from '../taskPatch';
import type { PanelOps } from './panel';

/** The fields the editor hands over in create mode; members without a value are dropped. */
export interface NewTaskFields {
  title: string;
  projectId: string;
  status?: TaskStatus | undefined;
  when?: string | undefined;
  deadline?: string | undefined;
  notes?: string | undefined;
  tags?: string[] | undefined;
  checklist?: ChecklistItem[] | undefined;
}

function dropEmpty<T extends object>(fields: T): Partial<T> {
  return Object.fromEntries(Object.entries(fields).filter(([, v]) => v !== undefined && v !== null)) as Partial<T>;
}

/**
 * Whether the task's project is still held. Deleting a project took its tasks with it in the
 * store, which creates no task in a missing project: an undo or redo that would bring one back
 * there leaves it out, or the page would show a task the store does not have.
 */
export const projectHeld = (ctx: OpsContext, projectId: string) => ctx.get().entities.projects.some((p) => p.id === projectId);

/**
 * The patch without a move into a project that is no longer held (an undo or redo of a move
 * after that project was deleted): the store would refuse the whole change, so the task stays
 * where it is and the patch's other keys still apply. Its order belonged to that project, so it
 * goes too.
 */
function withoutMoveToMissingProject(ctx: OpsContext, patch: TaskPatch): TaskPatch {
  if (patch.projectId === undefined || patch.projectId === null || projectHeld(ctx, patch.projectId)) return patch;
  const { projectId: _projectId, sortOrder: _sortOrder, ...rest } = patch;
  return rest;
}

/** Every change of a task is one undo entry, except `applyPatch`, which undo and redo themselves use to put a patch back. */
export function taskOps(ctx: OpsContext, deps: { panel: PanelOps }) {
  const { panel } = deps;
  /**
   * Merges the patch locally and sends it: the task's own keys first, then the checklist
   * commands. The checklist takes the order the store will give it.
   */
  const applyPatch = (id: string, asked: TaskPatch) => {
    const before = ctx.task(id);
    const patch = withoutMoveToMissingProject(ctx, asked);
    const { checklist, ...keys } = patch;
    const merged = checklist ? { ...patch, checklist: checklistAsStored(before?.checklist ?? [], checklist) } : patch;
    ctx.changeTask(id, (task) => mergeTask(task, merged));
    if (Object.keys(keys).length > 0) ctx.send(ctx.api.updateTask(id, keys));
    if (checklist === undefined || checklist === null) return;
    for (const command of diffChecklist(before?.checklist ?? [], checklist)) {
      if (command.kind === 'delete') ctx.send(ctx.api.deleteChecklistItem(id, command.itemId));
      else if (command.kind === 'create') ctx.send(ctx.api.createChecklistItem(id, command.item));
      else ctx.send(ctx.api.updateChecklistItem(id, command.itemId, command.patch));
    }
  };

  const record = (id: string, patch: TaskPatch) => {
    const task = ctx.task(id);
    if (!task) {
      applyPatch(id, patch);
      return;
    }
    const previous = previousValues(task, patch);
    ctx.history.push({
      label: `Update "${task.title}"`,
      execute: () => applyPatch(id, patch),
      undo: () => applyPatch(id, previous),
    });
    if (patch.status && isFinished(patch.status)) {
      const shown = ctx.get().shown.panel;
      if (shown.type === 'task' && shown.id === id) panel.close();
      const blocks = ctx.get().entities.timeBlocks.filter((b) => b.taskId === id);
      if (blocks.length > 0) {
        ctx.setBlocks((all) => all.filter((b) => b.taskId !== id));
        for (const block of blocks) ctx.send(ctx.api.deleteTimeBlock(block.id));
      }
    }
  };

  /**
   * The undoable change of a task. Finishing a task also drops its time blocks, for good, and
   * closes its panel, so unsaved edits in its editor are asked about first.
   */
  const change = (id: string, patch: TaskPatch) => {
    const shown = ctx.get().shown.panel;
    const closesPanel = !!patch.status && isFinished(patch.status) && shown.type === 'task' && shown.id === id;
    if (closesPanel) panel.guardUnsaved(() => record(id, patch));
    else record(id, patch);
  };

  const create = (fields: NewTaskFields) => {
    const task: Task = { status: 'open', tags: [], checklist: [], sortOrder: 0, ...dropEmpty(fields), id: newId() } as Task;
    ctx.history.push({
      label: `Create "${task.title}"`,
      execute: () => {
        if (!projectHeld(ctx, task.projectId)) return;
        const created = { ...task, sortOrder: ctx.get().entities.tasks.filter((t) => t.projectId === task.projectId).length };
        ctx.setTasks((tasks) => [...tasks, created]);
        ctx.send(ctx.api.createTask(created));
      },
      undo: () => {
        ctx.setTasks((tasks) => tasks.filter((t) => t.id !== task.id));
        ctx.send(ctx.api.deleteTask(task.id));
      },
    });
    panel.show({ type: 'none' });
  };

  /**
   * Adds a task to the Inbox as one undoable change. Its place is fixed when it is typed, so a
   * redo puts it back where it was rather than at the end; the open panel stays as it is.
   */
  const quickAdd = (text: string) => {
    const title = text.trim();
    if (!title) return;
    const task: Task = {
      id: newId(),
      projectId: INBOX_PROJECT_ID,
      title,
      status: 'open',
      tags: [],
      checklist: [],
      sortOrder: ctx.get().entities.tasks.filter((t) => t.projectId === INBOX_PROJECT_ID).length,
    };
    ctx.history.push({
      label: `Create "${title}"`,
      execute: () => {
        ctx.setTasks((tasks) => [...tasks, task]);
        ctx.send(ctx.api.createTask(task));
      },
      undo: () => {
        ctx.setTasks((tasks) => tasks.filter((t) => t.id !== task.id));
        ctx.send(ctx.api.deleteTask(task.id));
      },
    });
  };

  /** A tag dropped on a task; a tag the task carries already changes nothing. */
  const addTag = (id: string, label: string) => {
    const task = ctx.task(id);
    if (task && !task.tags.includes(label)) change(id, { tags: [...task.tags, label] });
  };

  return { applyPatch, change, create, quickAdd, addTag };
}

export type TaskOps = ReturnType<typeof taskOps>;
