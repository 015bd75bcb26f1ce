import { PRODUCT_SITE } from '../model/links';
import { escapeTarget } from '../rules/keyboardMoves';
import { freeBlockSelected } from '../store/timeboxSelectors';
import { action } from './action';

export const pageActions = [
  action({ name: 'focusSearch', label: 'Search', keys: ['⌘', 'F'], perform: ({ ops }) => ops.navigation.focusSearch() }),
  action({
    name: 'toggleShortcuts',
    label: 'Keyboard shortcuts',
    keys: ['⌘', '⇧', '?'],
    perform: ({ ops }) => ops.dialogs.toggleShortcuts(),
  }),
  action({
    name: 'dismiss',
    label: 'Close panel / dismiss',
    keys: ['Esc'],
    perform: ({ ops, state }) => {
      const target = escapeTarget({
        aboutOpen: state.shown.aboutDialog,
        shortcutsOpen: state.shown.shortcutsDialog,
        panelOpen: state.shown.panel.type !== 'none',
        freeBlockSelected: freeBlockSelected(state),
        searchFocused: ops.navigation.searchFocused(),
      });
      if (target === 'about') ops.dialogs.closeAbout();
      else if (target === 'shortcuts') ops.dialogs.toggleShortcuts();
      else if (target === 'panel') ops.panel.close();
      else if (target === 'freeBlock') ops.timebox.clearBlockSelection();
      else if (target === 'search') ops.navigation.leaveSearch();
      else if (target === 'contextMenu') ops.dialogs.closeContextMenu();
    },
  }),
  action({
    name: 'toggleSettings',
    label: 'Settings',
    perform: ({ ops, state }) => (state.shown.panel.type === 'appSettings' ? ops.panel.close() : ops.panel.open({ type: 'appSettings' })),
  }),
  action({
    name: 'openProductSite',
    label: 'Quillmore',
    perform: ({ ops }) => ops.links.openWithSystem(PRODUCT_SITE),
  }),
] as const;
