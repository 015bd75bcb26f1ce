import type { PageState } from './state';

/** The dialogs that hold the keyboard while shown: nothing behind them acts on a key. */
export type ModalDialog = 'confirmation' | 'about' | 'shortcuts' | 'firstRun' | 'csvImport';

/**
 * The dialog that holds the keyboard, if one is shown: the topmost, a question asked from another
 * dialog above that dialog.
 */
export function modalDialog(state: PageState): ModalDialog | undefined {
  const { shown, session } = state;
  if (shown.confirmation) return 'confirmation';
  if (shown.aboutDialog) return 'about';
  if (shown.shortcutsDialog) return 'shortcuts';
  if (session.firstStart) return 'firstRun';
  if (shown.csvImport) return 'csvImport';
  return undefined;
}
