import type { TagDef, Task } from '../../model/types';
import { tagPalette } from '../../model/tables';
import { labelsAfterSave, planTagSave, type TagEntry } from '../../rules/tagEdits';
import type { OpsContext } from '../context';
import type { NoticeOps } from './notices';
import type { PanelOps } from './panel';

/** The tag list itself is not undoable; the labels tasks carry are. */
export function tagOps(ctx: OpsContext, deps: { panel: PanelOps; notices: Pick<NoticeOps, 'show'> }) {
  /** Adds a label new to the tag list; the list already holds labels added by earlier calls. */
  const ensure = (label: string) => {
    const tags = ctx.get().entities.tags;
    if (tags.some((t) => t.label === label)) return;
    const tag = { label, color: tagPalette[tags.length % tagPalette.length] ?? tagPalette[0]! };
    ctx.update('entities', (e) => ({ tags: [...e.tags, tag] }));
    ctx.send(ctx.api.createTag(tag));
  };

  const saveAll = (list: TagDef[]) => {
    ctx.update('entities', { tags: list });
    deps.panel.show({ type: 'none' });
    ctx.send(ctx.api.replaceTags(list));
  };

  const setTaskTags = (changes: Map<string, string[]>) => {
    if (changes.size === 0) return;
    ctx.setTasks((tasks) => tasks.map((t): Task => (changes.has(t.id) ? { ...t, tags: changes.get(t.id)! } : t)));
    for (const [id, tags] of changes) ctx.send(ctx.api.updateTask(id, { tags }));
  };

  const rename = (from: string, to: string) =>
    setTaskTags(
      new Map(
        ctx
          .get()
          .entities.tasks.filter((t) => t.tags.includes(from))
          .map((t) => [t.id, t.tags.map((tag) => (tag === from ? to : tag))]),
      ),
    );

  const renameOnTasks = (oldLabel: string, newLabel: string) => {
    rename(oldLabel, newLabel);
    ctx.history.record({
      label: `Rename tag "${oldLabel}" to "${newLabel}"`,
      execute: () => rename(oldLabel, newLabel),
      undo: () => rename(newLabel, oldLabel),
    });
  };

  const dropFromTasks = (label: string) =>
    setTaskTags(
      new Map(
        ctx
          .get()
          .entities.tasks.filter((t) => t.tags.includes(label))
          .map((t) => [t.id, t.tags.filter((tag) => tag !== label)]),
      ),
    );

  const removeFromTasks = (label: string) => {
    const saved = new Map(
      ctx
        .get()
        .entities.tasks.filter((t) => t.tags.includes(label))
        .map((t) => [t.id, [...t.tags]]),
    );
    dropFromTasks(label);
    ctx.history.record({
      label: `Delete tag "${label}"`,
      execute: () => dropFromTasks(label),
      undo: () => setTaskTags(saved),
    });
  };

  /**
   * Saves the tag manager's working list: each task's final labels computed at once and sent as
   * one update per task whose labels change (one undo entry restores them all), then the list. A
   * list the store would reject is refused before any of it is sent, or the tasks would carry
   * labels no tag defines. Returns whether it saved.
   */
  const saveManaged = (opened: readonly TagDef[], entries: readonly TagEntry[]): boolean => {
    const plan = planTagSave(opened, entries);
    if (!plan.ok) {
      deps.notices.show(plan.message);
      return false;
    }
    const before = new Map<string, string[]>();
    const after = new Map<string, string[]>();
    for (const task of ctx.get().entities.tasks) {
      const labels = labelsAfterSave(task.tags, plan);
      if (labels.length === task.tags.length && labels.every((label, i) => label === task.tags[i])) continue;
      before.set(task.id, [...task.tags]);
      after.set(task.id, labels);
    }
    if (after.size > 0) {
      setTaskTags(after);
      ctx.history.record({ label: 'Save tag changes', execute: () => setTaskTags(after), undo: () => setTaskTags(before) });
    }
    saveAll(plan.list);
    return true;
  };

  return { ensure, saveAll, renameOnTasks, removeFromTasks, saveManaged };
}
