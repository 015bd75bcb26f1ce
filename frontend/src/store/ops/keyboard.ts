import type { SidebarEntry } from '../../rules/sidebar';
import type { OpsContext } from '../context';
import type { ConfirmationOps } from './confirmation';
import type { EditorOps } from './editors';
import type { NavigationOps } from './navigation';
import type { PanelOps } from './panel';

/** What the keys do beyond a single operation: going to a task, choosing a sidebar entry, not losing edits. */
export function keyboardOps(
  ctx: OpsContext,
  deps: { confirmation: ConfirmationOps; editors: EditorOps; panel: PanelOps; navigation: NavigationOps },
) {
  const { confirmation, editors, panel, navigation } = deps;

  /**
   * Runs `proceed` at once, or after asking when the shown task panel's editor holds unsaved
   * changes: Save saves them first, Discard drops them. Returns true when it ran at once.
   */
  const guardTaskEditor = (proceed: () => void): boolean => {
    const editor = editors.taskEditor();
    if (ctx.get().shown.panel.type !== 'task' || !editor?.isDirty()) {
      proceed();
      return true;
    }
    confirmation.ask({
      message: 'Save unsaved changes?',
      variant: 'save',
      onSave: () => {
        confirmation.dismiss();
        editor.save();
        proceed();
      },
      onDiscard: () => {
        confirmation.dismiss();
        proceed();
      },
    });
    return false;
  };

  /** Opens the task's panel as a keyboard move does, and brings its element into view once drawn. */
  const goToTask = (id: string) =>
    guardTaskEditor(() => {
      ctx.env.blurActiveElement();
      panel.open({ type: 'task', mode: 'view', id });
      ctx.env.revealSelectedTask?.();
    });

  /** Selects a sidebar entry as the arrow keys do: a filter, a tag, an area or a project with its panel. */
  const showSidebarEntry = (entry: SidebarEntry) => {
    switch (entry.kind) {
      case 'filter':
        navigation.selectFocus(entry.filter);
        navigation.setTagFilter(undefined);
        return;
      case 'tag':
        navigation.setTagFilter(entry.label);
        navigation.setSelection({});
        return;
      case 'area':
        navigation.selectFocus('anytime');
        navigation.setTagFilter(undefined);
        navigation.setSelection({ areaId: entry.id });
        return;
      case 'project':
        navigation.selectFocus('anytime');
        navigation.setTagFilter(undefined);
        navigation.setSelection({ projectId: entry.id });
        panel.open({ type: 'project', mode: 'view', id: entry.id });
    }
  };

  return { guardTaskEditor, goToTask, showSidebarEntry };
}

export type KeyboardOps = ReturnType<typeof keyboardOps>;
