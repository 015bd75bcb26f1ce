import { newId } from '../../model/ids';
import type { ChecklistItem, Task, TaskPatch, TaskStatus } from '../../model/types';
import type { OpsContext } from '../context';
import { diffChecklist, mergeTask, previousValues } from '../taskPatch';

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

export function taskOps(ctx: OpsContext, closePanel: () => void, setPanelNone: () => void) {
  /** Merges the patch locally and sends it: the task's own keys first, then the checklist commands. */
  const applyTaskChange = (id: string, patch: TaskPatch) => {
    const before = ctx.get().tasks.find((t) => t.id === id);
    ctx.setTasks((tasks) => tasks.map((t) => (t.id === id ? mergeTask(t, patch) : t)));
    const { checklist, ...keys } = patch;
    if (Object.keys(keys).length > 0) ctx.send(ctx.api.updateTask(id, keys));
    if (checklist === undefined || checklist === null) return;
    for (const command of diffChecklist(before?.checklist ?? [], checklist)) {
      if (command.kind === 'delete') ctx.send(ctx.api.deleteChecklistItem(id, command.itemId));
      else if (command.kind === 'create') ctx.send(ctx.api.createChecklistItem(id, command.item));
      else ctx.send(ctx.api.updateChecklistItem(id, command.itemId, command.patch));
    }
  };

  /** The undoable change of a task. Finishing a task also drops its time blocks, for good. */
  const changeTask = (id: string, patch: TaskPatch) => {
    const task = ctx.get().tasks.find((t) => t.id === id);
    if (!task) {
      applyTaskChange(id, patch);
      return;
    }
    const previous = previousValues(task, patch);
    ctx.history.push({
      label: `Update "${task.title}"`,
      execute: () => applyTaskChange(id, patch),
      undo: () => applyTaskChange(id, previous),
    });
    if (patch.status === 'completed' || patch.status === 'cancelled') {
      const panel = ctx.get().panel;
      if (panel.type === 'task' && panel.id === id) closePanel();
      const blocks = ctx.get().timeBlocks.filter((b) => b.taskId === id);
      if (blocks.length > 0) {
        ctx.setBlocks((all) => all.filter((b) => b.taskId !== id));
        for (const block of blocks) ctx.send(ctx.api.deleteTimeBlock(block.id));
      }
    }
  };

  const saveNewTask = (fields: NewTaskFields) => {
    const task: Task = { status: 'open', tags: [], checklist: [], sortOrder: 0, ...dropEmpty(fields), id: newId() } as Task;
    ctx.history.push({
      label: `Create "${task.title}"`,
      execute: () => {
        const created = { ...task, sortOrder: ctx.get().tasks.filter((t) => t.projectId === task.projectId).length };
        ctx.setTasks((tasks) => [...tasks, created]);
        ctx.send(ctx.api.createTask(created));
      },
      undo: () => {
        ctx.setTasks((tasks) => tasks.filter((t) => t.id !== task.id));
        ctx.send(ctx.api.deleteTask(task.id));
      },
    });
    setPanelNone();
  };

  return { applyTaskChange, changeTask, saveNewTask };
}
