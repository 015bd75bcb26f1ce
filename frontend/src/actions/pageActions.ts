import { PRODUCT_SITE } from '../model/links';
import { escapeTarget } from '../rules/keyboardMoves';
import { modalDialog } from '../store/modalDialog';
import { freeBlockSelected } from '../store/timeboxSelectors';
import { action } from './action';

export const pageActions = [
  action({ name: 'focusSearch', label: 'Search', perform: ({ ops }) => ops.navigation.focusSearch() }),
  action({
    name: 'toggleShortcuts',
    label: 'Keyboard shortcuts',
    perform: ({ ops }) => ops.dialogs.toggleShortcuts(),
  }),
  action({
    name: 'dismiss',
    label: 'Close panel / dismiss',
    perform: ({ ops, state }) => {
      const target = escapeTarget({
        dialog: modalDialog(state),
        panelOpen: state.shown.panel.type !== 'none',
        freeBlockSelected: freeBlockSelected(state),
        searchFocused: ops.navigation.searchFocused(),
      });
      if (target === 'confirmation') ops.confirmation.dismiss();
      else if (target === 'csvImport') ops.csv.cancel();
      else if (target === 'about') ops.dialogs.closeAbout();
      else if (target === 'shortcuts') ops.dialogs.toggleShortcuts();
      else if (target === 'panel') ops.panel.close();
      else if (target === 'freeBlock') ops.timebox.clearBlockSelection();
      else if (target === 'search') ops.navigation.leaveSearch();
      else if (target === 'contextMenu') ops.dialogs.closeContextMenu();
    },
  }),
  // The Edit menu's items: in a focused text field they act on its text, elsewhere on the page's
  // own history; Select All never takes the whole page.
  action({
    name: 'undoFromMenu',
    label: 'Undo',
    perform: ({ ops }) => (ops.navigation.textFieldFocused() ? ops.navigation.editFocusedField('undo') : void ops.history.undo()),
  }),
  action({
    name: 'redoFromMenu',
    label: 'Redo',
    perform: ({ ops }) => (ops.navigation.textFieldFocused() ? ops.navigation.editFocusedField('redo') : void ops.history.redo()),
  }),
  action({ name: 'selectAll', label: 'Select All', perform: ({ ops }) => ops.navigation.editFocusedField('selectAll') }),
  action({
    name: 'toggleSettings',
    label: 'Settings',
    perform: ({ ops, state }) => (state.shown.panel.type === 'appSettings' ? ops.panel.close() : ops.panel.open({ type: 'appSettings' })),
  }),
  action({
    name: 'openProductSite',
    label: 'Quillmore',
    perform: ({ ops }) =>
      void ops.links.openWithSystem(PRODUCT_SITE).then((failure) => {
        if (failure !== undefined) ops.notices.show(`Could not open ${PRODUCT_SITE}: ${failure}`);
      }),
  }),
] as const;
