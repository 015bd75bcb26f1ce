// The window's one key handler: the key and a snapshot of the page at that key go through the
// key table; the row that holds names the registry action to run.
import { selectOpenTaskId } from '../store/derived';
import type { ActionContext } from './action';
import { fieldEditingCommand, matchKey, type KeyInput, type KeyState } from './keyTable';
import { performAction } from './registry';
import { takesText } from '../store/documentFocus';
import { modalDialog } from '../store/modalDialog';
import { freeBlockSelected } from '../store/timeboxSelectors';

/** The page as the key table reads it, at the moment of one key. */
export function keyStateOf({ state, desktop }: Pick<ActionContext, 'state' | 'desktop'>): KeyState {
  return {
    desktop,
    view: state.navigation.view,
    panelType: state.shown.panel.type,
    taskOpen: selectOpenTaskId(state) !== undefined,
    hideTimelineView: state.prefs.hideTimelineView,
    hideTimeboxView: state.prefs.hideTimeboxView,
    freeBlockSelected: freeBlockSelected(state),
    dialogOpen: modalDialog(state) !== undefined,
  };
}

/** The panel's editors and forms, where Tab walks the fields instead of switching the view. */
const FORM_AREAS = '.detail-panel, form';

export function keyInputOf(event: KeyboardEvent): KeyInput {
  const target = event.target instanceof Element ? event.target : null;
  return {
    key: event.key,
    code: event.code,
    ctrl: event.ctrlKey,
    meta: event.metaKey,
    shift: event.shiftKey,
    alt: event.altKey,
    // Keys typed into a text field are the field's, but for the rows that say otherwise; a
    // ticked box, a chosen option or a pressed button is no typing, so Ctrl+Z still undoes.
    typing: takesText(target),
    choosing: target instanceof HTMLSelectElement,
    inForm: target?.closest(FORM_AREAS) != null,
  };
}

/** Runs the key's row, if one holds, and prevents the key's default as the row says. */
export function handleKey(event: KeyboardEvent, ctx: ActionContext): void {
  const input = keyInputOf(event);
  const keyState = keyStateOf(ctx);
  const row = matchKey(input, keyState);
  if (!row) {
    const editing = fieldEditingCommand(input, keyState);
    if (editing) {
      event.preventDefault();
      document.execCommand(editing);
    }
    return;
  }
  if (row.prevent === true) event.preventDefault();
  const ran = performAction(row.action(input, keyState), ctx);
  if (row.prevent === 'action' && ran) event.preventDefault();
}
