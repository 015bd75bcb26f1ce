import type { SidebarEntry } from '../../rules/sidebar';
import type { OpsContext } from '../context';
import type { NavigationOps } from './navigation';
import type { PanelOps } from './panel';

/** What the keys do beyond a single operation: going to a task, choosing a sidebar entry, not losing edits. */
export function keyboardOps(ctx: OpsContext, deps: { panel: PanelOps; navigation: NavigationOps }) {
  const { panel, navigation } = deps;

  /** Opens the task's panel as a keyboard move does, and brings its element into view once drawn. */
  const goToTask = (id: string) =>
    panel.guardUnsaved(() => {
      ctx.env.blurActiveElement();
      panel.open({ type: 'task', mode: 'view', id });
      ctx.env.revealSelectedTask?.();
    });

  /** Selects a sidebar entry as the arrow keys do: a filter, a tag, an area or a project with its panel. */
  const showSidebarEntry = (entry: SidebarEntry) => {
    if (entry.kind !== 'tag') panel.guardUnsaved(() => showEntry(entry));
    else showEntry(entry);
  };

  const showEntry = (entry: SidebarEntry) => {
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

  return { goToTask, showSidebarEntry };
}

export type KeyboardOps = ReturnType<typeof keyboardOps>;
