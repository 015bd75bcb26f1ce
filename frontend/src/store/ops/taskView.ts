import { newId } from '../../model/ids';
import { INBOX_PROJECT_ID, type Task } from '../../model/types';
import type { OpsContext } from '../context';

export function taskViewOps(ctx: OpsContext) {
  /**
   * Adds a task to the Inbox as one undoable change. Its place is fixed when it is typed, so a
   * redo puts it back where it was rather than at the end; the open panel stays as it is.
   */
  const quickAddTask = (text: string) => {
    const title = text.trim();
    if (!title) return;
    const task: Task = {
      id: newId(),
      projectId: INBOX_PROJECT_ID,
      title,
      status: 'open',
      tags: [],
      checklist: [],
      sortOrder: ctx.get().tasks.filter((t) => t.projectId === INBOX_PROJECT_ID).length,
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

  /** Opens or closes an area group; not undoable, and the flag stays flipped when the store fails. */
  const toggleAreaCollapsed = (areaId: string) => {
    const area = ctx.get().areas.find((a) => a.id === areaId);
    if (!area) return;
    const collapsed = !area.collapsed;
    ctx.store.setState((s) => ({ areas: s.areas.map((a) => (a.id === areaId ? { ...a, collapsed } : a)) }));
    ctx.send(ctx.api.updateArea(areaId, { collapsed }));
  };

  return { quickAddTask, toggleAreaCollapsed };
}
