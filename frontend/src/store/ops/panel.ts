import type { FocusFilter } from '../../rules/focus';
import type { Confirmation, Panel } from '../state';
import type { OpsContext } from '../context';

export function panelOps(ctx: OpsContext) {
  const askConfirmation = (confirmation: Confirmation) => ctx.store.setState({ confirmation });
  const dismissConfirmation = () => ctx.store.setState({ confirmation: null });

  /**
   * Runs `proceed` at once, or after asking when the settings panel holds unsaved changes.
   * Returns true when it ran at once.
   */
  const guardSettings = (proceed: () => void): boolean => {
    const form = ctx.handles.settings;
    if (ctx.get().panel.type !== 'appSettings' || !form?.isDirty()) {
      proceed();
      return true;
    }
    askConfirmation({
      message: 'Save settings changes?',
      variant: 'save',
      onSave: () => {
        dismissConfirmation();
        form.save();
        proceed();
      },
      onDiscard: () => {
        dismissConfirmation();
        proceed();
      },
    });
    return false;
  };

  const setPanel = (panel: Panel) => ctx.store.setState({ panel, hoverInfo: null });

  const openPanel = (panel: Panel) => {
    guardSettings(() => setPanel(panel));
  };

  const closePanel = () => {
    if (guardSettings(() => setPanel({ type: 'none' }))) ctx.env.blurActiveElement();
  };

  const selectFocus = (focus: FocusFilter) => {
    ctx.store.setState((s) => ({
      focus,
      selectedProjectId: undefined,
      selectedAreaId: undefined,
      prefs: s.prefs.navFilter === focus ? s.prefs : { ...s.prefs, navFilter: focus },
    }));
    closePanel();
  };

  const toggleCardExpanded = (taskId: string) =>
    ctx.store.setState((s) => {
      const expandedCards = new Set(s.expandedCards);
      if (!expandedCards.delete(taskId)) expandedCards.add(taskId);
      return { expandedCards };
    });

  return { askConfirmation, dismissConfirmation, openPanel, closePanel, selectFocus, toggleCardExpanded, setPanel };
}
