import type { Task } from '../../model/types';
import type { Confirmation } from '../state';
import type { OpsContext } from '../context';

const plural = (n: number, noun: string) => `${n} ${noun}${n === 1 ? '' : 's'}`;

export function deleteOps(ctx: OpsContext, askConfirmation: (c: Confirmation) => void, dismissConfirmation: () => void, setPanelNone: () => void) {
  const removeTask = (id: string) => {
    ctx.setTasks((tasks) => tasks.filter((t) => t.id !== id));
    ctx.send(ctx.api.deleteTask(id));
  };

  /** Deletes a task as an undoable change; undo re-creates it, checklist included, at the end. */
  const deleteTaskUndoably = (task: Task) => {
    const saved = { ...task, checklist: task.checklist.map((i) => ({ ...i })) };
    removeTask(task.id);
    ctx.history.record({
      label: `Delete "${task.title}"`,
      execute: () => removeTask(task.id),
      undo: () => {
        ctx.setTasks((tasks) => [...tasks, saved]);
        ctx.send(ctx.api.createTask(saved));
      },
    });
  };

  const confirmDelete = (message: string, perform: () => void) =>
    askConfirmation({
      message,
      variant: 'delete',
      onSave: () => {
        dismissConfirmation();
        perform();
        setPanelNone();
      },
    });

  /** The Delete button of the area, project and task panels: asks first. */
  const deletePanelItem = () => {
    const { panel, areas, projects, tasks } = ctx.get();
    if (panel.type === 'area' && panel.id) {
      const id = panel.id;
      const area = areas.find((a) => a.id === id);
      const projectIds = new Set(projects.filter((p) => p.areaId === id).map((p) => p.id));
      const taskCount = tasks.filter((t) => projectIds.has(t.projectId)).length;
      confirmDelete(
        `Delete "${area?.title || 'Area'}"? This will also delete ${plural(projectIds.size, 'project')} and ${plural(taskCount, 'task')}.`,
        () => {
          ctx.store.setState((s) => ({
            areas: s.areas.filter((a) => a.id !== id),
            projects: s.projects.filter((p) => !projectIds.has(p.id)),
            tasks: s.tasks.filter((t) => !projectIds.has(t.projectId)),
          }));
          ctx.send(ctx.api.deleteArea(id));
        },
      );
    } else if (panel.type === 'project' && panel.id) {
      const id = panel.id;
      const title = projects.find((p) => p.id === id)?.title || 'Project';
      const taskCount = tasks.filter((t) => t.projectId === id).length;
      const message = taskCount > 0 ? `Delete "${title}"? This will also delete ${plural(taskCount, 'task')}.` : `Delete "${title}"?`;
      confirmDelete(message, () => {
        ctx.store.setState((s) => ({
          projects: s.projects.filter((p) => p.id !== id),
          tasks: s.tasks.filter((t) => t.projectId !== id),
        }));
        ctx.send(ctx.api.deleteProject(id));
      });
    } else if (panel.type === 'task' && panel.id) {
      const id = panel.id;
      const task = tasks.find((t) => t.id === id);
      confirmDelete(`Delete "${task?.title || 'Task'}"?`, () => {
        const current = ctx.get().tasks.find((t) => t.id === id);
        if (current) deleteTaskUndoably(current);
        else removeTask(id);
      });
    }
  };

  /** Delete or Backspace with a task panel open: no question. */
  const deletePanelTask = () => {
    const panel = ctx.get().panel;
    if (panel.type !== 'task' || !panel.id) return;
    const task = ctx.get().tasks.find((t) => t.id === panel.id);
    if (task) deleteTaskUndoably(task);
    else removeTask(panel.id);
    setPanelNone();
  };

  return { deletePanelItem, deletePanelTask };
}
