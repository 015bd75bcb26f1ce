import type { Task } from '../../model/types';
import type { OpsContext } from '../context';
import type { ConfirmationOps } from './confirmation';
import type { NavigationOps } from './navigation';
import type { PanelOps } from './panel';
import { projectHeld } from './tasks';

const plural = (n: number, noun: string) => `${n} ${noun}${n === 1 ? '' : 's'}`;

/** One delete per kind. Areas and projects go for good; a task delete is one undo entry. */
export function deleteOps(ctx: OpsContext, deps: { confirmation: ConfirmationOps; panel: PanelOps; navigation: NavigationOps }) {
  const { confirmation, panel, navigation } = deps;

  /** The store drops a task's time blocks with it, so the client copy drops them too. */
  const removeTask = (id: string) => {
    ctx.setTasks((tasks) => tasks.filter((t) => t.id !== id));
    ctx.setBlocks((blocks) => blocks.filter((b) => b.taskId !== id));
    ctx.send(ctx.api.deleteTask(id));
  };

  /** Deletes a task as an undoable change; undo re-creates it, checklist and time blocks included, at the end. */
  const deleteTaskUndoably = (task: Task) => {
    const saved = { ...task, checklist: task.checklist.map((i) => ({ ...i })) };
    const blocks = ctx.get().entities.timeBlocks.filter((b) => b.taskId === task.id);
    removeTask(task.id);
    ctx.history.record({
      label: `Delete "${task.title}"`,
      execute: () => removeTask(task.id),
      undo: () => {
        if (!projectHeld(ctx, saved.projectId)) return;
        ctx.setTasks((tasks) => [...tasks, saved]);
        ctx.send(ctx.api.createTask(saved));
        if (blocks.length === 0) return;
        ctx.setBlocks((all) => [...all, ...blocks]);
        for (const block of blocks) ctx.send(ctx.api.createTimeBlock(block));
      },
    });
  };

  const deleteTaskById = (id: string) => {
    const current = ctx.task(id);
    if (current) deleteTaskUndoably(current);
    else removeTask(id);
  };

  /** Asks first; the confirmed delete closes the panel that asked for it. */
  const confirmDelete = (message: string, perform: () => void) =>
    confirmation.ask({
      message,
      variant: 'delete',
      onSave: () => {
        confirmation.dismiss();
        perform();
        panel.show({ type: 'none' });
      },
    });

  /** Asks, then deletes the area with its projects and their tasks. */
  const area = (id: string) => {
    const { areas, projects, tasks } = ctx.get().entities;
    const title = areas.find((a) => a.id === id)?.title || 'Area';
    const projectIds = new Set(projects.filter((p) => p.areaId === id).map((p) => p.id));
    const taskCount = tasks.filter((t) => projectIds.has(t.projectId)).length;
    confirmDelete(`Delete "${title}"? This will also delete ${plural(projectIds.size, 'project')} and ${plural(taskCount, 'task')}.`, () => {
      ctx.update('entities', (e) => ({
        areas: e.areas.filter((a) => a.id !== id),
        projects: e.projects.filter((p) => !projectIds.has(p.id)),
        tasks: e.tasks.filter((t) => !projectIds.has(t.projectId)),
      }));
      navigation.forgetDeleted({ areaIds: new Set([id]), projectIds });
      ctx.send(ctx.api.deleteArea(id));
    });
  };

  /** Asks, then deletes the project with its tasks. */
  const project = (id: string) => {
    const { projects, tasks } = ctx.get().entities;
    const title = projects.find((p) => p.id === id)?.title || 'Project';
    const taskCount = tasks.filter((t) => t.projectId === id).length;
    const message = taskCount > 0 ? `Delete "${title}"? This will also delete ${plural(taskCount, 'task')}.` : `Delete "${title}"?`;
    confirmDelete(message, () => {
      ctx.update('entities', (e) => ({
        projects: e.projects.filter((p) => p.id !== id),
        tasks: e.tasks.filter((t) => t.projectId !== id),
      }));
      navigation.forgetDeleted({ projectIds: new Set([id]) });
      ctx.send(ctx.api.deleteProject(id));
    });
  };

  /** Asks, then deletes the task undoably. */
  const task = (id: string) => {
    const title = ctx.task(id)?.title || 'Task';
    confirmDelete(`Delete "${title}"?`, () => deleteTaskById(id));
  };

  /** Delete or Backspace on an open task: no question; its panel closes. */
  const taskAtOnce = (id: string) => {
    deleteTaskById(id);
    const shown = ctx.get().shown.panel;
    if (shown.type === 'task' && shown.id === id) panel.show({ type: 'none' });
  };

  /**
   * The context menu's Delete: asks, then deletes as the Delete key does, one undo entry. When the
   * panel shows the task with unsaved edits, the question offers to save them first.
   */
  const taskFromMenu = (id: string) => {
    const found = ctx.task(id);
    if (!found) return;
    const shown = ctx.get().shown.panel;
    const inPanel = shown.type === 'task' && shown.id === id;
    const remove = () => {
      confirmation.dismiss();
      deleteTaskById(id);
      if (inPanel) panel.show({ type: 'none' });
    };
    if (inPanel && panel.hasUnsavedEdits()) {
      panel.guardUnsaved(remove, `Discard unsaved changes and delete "${found.title}"?`);
    } else {
      confirmation.ask({ message: `Delete "${found.title}"?`, variant: 'delete', onSave: remove });
    }
  };

  return { area, project, task, taskAtOnce, taskFromMenu };
}
