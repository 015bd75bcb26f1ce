import type { FormHandle, Panel } from '../state';
import type { OpsContext } from '../context';
import type { ConfirmationOps } from './confirmation';
import type { EditorOps } from './editors';

/** Whether two panel requests show the same thing, so that going from one to the other loses nothing. */
function samePanel(a: Panel, b: Panel): boolean {
  if (a.type !== b.type) return false;
  if (!('mode' in a) || !('mode' in b)) return true;
  return a.mode === b.mode && a.id === b.id;
}

export function panelOps(ctx: OpsContext, deps: { confirmation: ConfirmationOps; editors: EditorOps }) {
  const { confirmation, editors } = deps;

  /** The shown panel's form when it holds edits that leaving it would lose, with its question. */
  const unsavedForm = (): { form: FormHandle; message: string } | null => {
    const shown = ctx.get().shown.panel;
    if (shown.type === 'appSettings') {
      const form = editors.settingsForm();
      return form?.isDirty() ? { form, message: 'Save settings changes?' } : null;
    }
    if (shown.type === 'task') {
      const form = editors.taskEditor();
      return form?.isDirty() ? { form, message: 'Save unsaved changes?' } : null;
    }
    if (shown.type === 'tags') {
      const form = editors.tagManager();
      return form?.isDirty() ? { form, message: 'Save tag changes?' } : null;
    }
    return null;
  };

  // While the step after an answered question runs, the form's fate is decided: the step itself
  // often leaves the panel through a guarded way (a sidebar choice opens or closes a panel), and
  // the discarded form is still shown and still dirty until it goes, so it would be asked again.
  let decided = false;
  const afterAnswer = (proceed: () => void) => {
    decided = true;
    try {
      proceed();
    } finally {
      decided = false;
    }
  };

  /**
   * Runs `proceed` at once, or after asking when the shown panel's editor (the task editor, the
   * settings or the tag manager) holds unsaved changes: Save saves them first (a save the form
   * refuses goes no further), Discard drops them, Cancel stays. The question is asked once
   * however many guarded steps `proceed` takes.
   * `message` replaces the editor's own question. Returns true when it ran at once.
   */
  const guardUnsaved = (proceed: () => void, message?: string): boolean => {
    const unsaved = decided ? null : unsavedForm();
    if (!unsaved) {
      proceed();
      return true;
    }
    const { form } = unsaved;
    confirmation.ask({
      message: message ?? unsaved.message,
      variant: 'save',
      onSave: () => {
        confirmation.dismiss();
        if (form.save() === false) return;
        afterAnswer(proceed);
      },
      onDiscard: () => {
        confirmation.dismiss();
        form.discard?.();
        afterAnswer(proceed);
      },
    });
    return false;
  };

  /** Shows the panel without asking about unsaved edits. */
  const show = (panel: Panel) => ctx.update('shown', { panel, hoverInfo: null });

  /** Sets the panel and nothing else: the keys' own way, which keeps the hover text. */
  const set = (panel: Panel) => ctx.update('shown', { panel });

  /** Shows another panel, asking first when the one it replaces holds unsaved edits. */
  const open = (panel: Panel) => {
    if (samePanel(ctx.get().shown.panel, panel)) show(panel);
    else guardUnsaved(() => show(panel));
  };

  /** Closes the panel as its own Cancel, Close and Save buttons do: what it held was decided there. */
  const dismiss = () => {
    show({ type: 'none' });
    ctx.env.blurActiveElement();
  };

  // Only a close that needed no question takes the focus away: after one, the question had it.
  const close = () => {
    if (guardUnsaved(() => show({ type: 'none' }))) ctx.env.blurActiveElement();
  };

  return { open, close, dismiss, show, set, guardUnsaved, hasUnsavedEdits: () => unsavedForm() !== null };
}

export type PanelOps = ReturnType<typeof panelOps>;
