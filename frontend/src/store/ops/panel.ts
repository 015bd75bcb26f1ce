import type { Panel } from '../state';
import type { OpsContext } from '../context';
import type { ConfirmationOps } from './confirmation';
import type { EditorOps } from './editors';

export function panelOps(ctx: OpsContext, deps: { confirmation: ConfirmationOps; editors: EditorOps }) {
  const { confirmation, editors } = deps;

  /**
   * Runs `proceed` at once, or after asking when the settings panel holds unsaved changes.
   * Returns true when it ran at once.
   */
  const guardSettings = (proceed: () => void): boolean => {
    const form = editors.settingsForm();
    if (ctx.get().shown.panel.type !== 'appSettings' || !form?.isDirty()) {
      proceed();
      return true;
    }
    confirmation.ask({
      message: 'Save settings changes?',
      variant: 'save',
      onSave: () => {
        confirmation.dismiss();
        form.save();
        proceed();
      },
      onDiscard: () => {
        confirmation.dismiss();
        form.discard?.();
        proceed();
      },
    });
    return false;
  };

  /** Shows the panel without asking about unsaved settings. */
  const show = (panel: Panel) => ctx.update('shown', { panel, hoverInfo: null });

  /** Sets the panel and nothing else: the keys' own way, which keeps the hover text. */
  const set = (panel: Panel) => ctx.update('shown', { panel });

  const open = (panel: Panel) => {
    guardSettings(() => show(panel));
  };

  const close = () => {
    if (guardSettings(() => show({ type: 'none' }))) ctx.env.blurActiveElement();
  };

  return { open, close, show, set };
}

export type PanelOps = ReturnType<typeof panelOps>;
