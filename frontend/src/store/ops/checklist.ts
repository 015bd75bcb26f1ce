import { newId } from '../../model/ids';
import type { ChecklistItem, Task } from '../../model/types';
import type { OpsContext } from '../context';

/** Each change of a checklist item is one undo entry. */
export function checklistOps(ctx: OpsContext) {
  const findItem = (taskId: string, itemId: string): ChecklistItem | undefined => ctx.task(taskId)?.checklist.find((i) => i.id === itemId);

  const mapChecklist = (taskId: string, change: (list: ChecklistItem[]) => ChecklistItem[]) =>
    ctx.changeTask(taskId, (task): Task => ({ ...task, checklist: change(task.checklist) }));

  const setItem = (taskId: string, itemId: string, values: Partial<Pick<ChecklistItem, 'text' | 'done'>>) => {
    mapChecklist(taskId, (list) => list.map((i) => (i.id === itemId ? { ...i, ...values } : i)));
    ctx.send(ctx.api.updateChecklistItem(taskId, itemId, values));
  };

  const appendItem = (taskId: string, item: ChecklistItem) => {
    mapChecklist(taskId, (list) => [...list, item]);
    ctx.send(ctx.api.createChecklistItem(taskId, { id: item.id, text: item.text, done: item.done }));
  };

  const deleteItem = (taskId: string, itemId: string) => {
    mapChecklist(taskId, (list) => list.filter((i) => i.id !== itemId));
    ctx.send(ctx.api.deleteChecklistItem(taskId, itemId));
  };

  const toggle = (taskId: string, itemId: string) => {
    const item = findItem(taskId, itemId);
    if (!item) return;
    const done = !item.done;
    setItem(taskId, itemId, { done });
    ctx.history.record({
      label: `${done ? 'Check' : 'Uncheck'} "${item.text}"`,
      execute: () => setItem(taskId, itemId, { done }),
      undo: () => setItem(taskId, itemId, { done: !done }),
    });
  };

  const add = (taskId: string, text: string) => {
    const item: ChecklistItem = { id: newId(), text, done: false };
    appendItem(taskId, item);
    ctx.history.record({
      label: `Add checklist item "${text}"`,
      execute: () => appendItem(taskId, item),
      undo: () => deleteItem(taskId, item.id),
    });
  };

  const edit = (taskId: string, itemId: string, text: string) => {
    const oldText = findItem(taskId, itemId)?.text ?? '';
    setItem(taskId, itemId, { text });
    ctx.history.record({
      label: 'Edit checklist item',
      execute: () => setItem(taskId, itemId, { text }),
      undo: () => setItem(taskId, itemId, { text: oldText }),
    });
  };

  const remove = (taskId: string, itemId: string) => {
    const item = findItem(taskId, itemId);
    if (!item) return;
    const saved = { ...item };
    deleteItem(taskId, itemId);
    ctx.history.record({
      label: `Delete checklist item "${saved.text}"`,
      execute: () => deleteItem(taskId, itemId),
      // The store also places a re-created item last.
      undo: () => appendItem(taskId, saved),
    });
  };

  return { toggle, add, edit, remove };
}
