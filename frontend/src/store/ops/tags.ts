import type { TagDef, Task } from '../../model/types';
import { tagPalette } from '../../model/tables';
import type { OpsContext } from '../context';

export function tagOps(ctx: OpsContext, setPanelNone: () => void) {
  /** Adds a label new to the tag list; the list already holds labels added by earlier calls. */
  const ensureTag = (label: string) => {
    const tags = ctx.get().tags;
    if (tags.some((t) => t.label === label)) return;
    const tag = { label, color: tagPalette[tags.length % tagPalette.length] ?? tagPalette[0]! };
    ctx.store.setState((s) => ({ tags: [...s.tags, tag] }));
    ctx.send(ctx.api.createTag(tag));
  };

  const saveTags = (list: TagDef[]) => {
    ctx.store.setState({ tags: list });
    setPanelNone();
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
          .tasks.filter((t) => t.tags.includes(from))
          .map((t) => [t.id, t.tags.map((tag) => (tag === from ? to : tag))]),
      ),
    );

  const renameTagOnTasks = (oldLabel: string, newLabel: string) => {
    rename(oldLabel, newLabel);
    ctx.history.record({
      label: `Rename tag "${oldLabel}" to "${newLabel}"`,
      execute: () => rename(oldLabel, newLabel),
      undo: () => rename(newLabel, oldLabel),
    });
  };

  const removeFromTasks = (label: string) =>
    setTaskTags(
      new Map(
        ctx
          .get()
          .tasks.filter((t) => t.tags.includes(label))
          .map((t) => [t.id, t.tags.filter((tag) => tag !== label)]),
      ),
    );

  const removeTagFromTasks = (label: string) => {
    const saved = new Map(
      ctx
        .get()
        .tasks.filter((t) => t.tags.includes(label))
        .map((t) => [t.id, [...t.tags]]),
    );
    removeFromTasks(label);
    ctx.history.record({
      label: `Delete tag "${label}"`,
      execute: () => removeFromTasks(label),
      undo: () => setTaskTags(saved),
    });
  };

  return { ensureTag, saveTags, renameTagOnTasks, removeTagFromTasks };
}
