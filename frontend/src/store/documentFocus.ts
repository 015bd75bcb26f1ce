// What the page does with the document's focus and its text fields, for the browser environment.

const NOT_TYPED_INPUTS = new Set(['checkbox', 'radio', 'button', 'submit', 'reset', 'range', 'color', 'file', 'image']);

/** Whether the element takes typed text: a text field, a text area or an editable element (not a box, a select or a button). */
export function takesText(target: EventTarget | null): target is HTMLElement {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable || target instanceof HTMLTextAreaElement) return true;
  return target instanceof HTMLInputElement && !NOT_TYPED_INPUTS.has(target.type);
}

export type FieldEdit = 'undo' | 'redo' | 'selectAll';

/** Undoes, redoes or selects all of the focused text field's text; nothing without one. */
export function editFocusedField(edit: FieldEdit): void {
  const field = document.activeElement;
  if (!takesText(field)) return;
  if (edit === 'selectAll') {
    if (field instanceof HTMLInputElement || field instanceof HTMLTextAreaElement) field.select();
    else document.execCommand('selectAll');
    return;
  }
  document.execCommand(edit);
}

/**
 * Focuses `element` as the keyboard does, so that it shows the focus ring: WebKit draws none for
 * a focus a script moved, even in answer to Tab.
 */
export function focusByKeyboard(element: HTMLElement | null | undefined): void {
  // The option is newer than the DOM types.
  element?.focus({ focusVisible: true } as FocusOptions);
}

const FOCUSABLE =
  'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), a[href], [tabindex]:not([tabindex="-1"])';

/**
 * Moves the focus to the next (1) or previous (−1) control of the topmost dialog that holds the
 * keyboard, round from the last to the first and back; from outside the dialog to its first or
 * last control.
 */
export function cycleDialogFocus(step: 1 | -1): void {
  const dialogs = document.querySelectorAll<HTMLElement>('[aria-modal="true"]');
  const dialog = dialogs[dialogs.length - 1];
  if (!dialog) return;
  const controls = [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)];
  if (controls.length === 0) return;
  const at = controls.indexOf(document.activeElement as HTMLElement);
  const next = at < 0 ? (step === 1 ? 0 : controls.length - 1) : (at + step + controls.length) % controls.length;
  focusByKeyboard(controls[next]);
}
