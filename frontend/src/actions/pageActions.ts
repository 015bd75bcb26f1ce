import { PRODUCT_SITE } from '../model/links';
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
      if (state.overlays.shortcutsDialog) ops.dialogs.toggleShortcuts();
      else if (state.overlays.panel.type !== 'none') ops.panel.close();
    },
  }),
  action({
    name: 'toggleSettings',
    label: 'Settings',
    perform: ({ ops, state }) => (state.overlays.panel.type === 'appSettings' ? ops.panel.close() : ops.panel.open({ type: 'appSettings' })),
  }),
  action({
    name: 'openProductSite',
    label: 'Quillmore',
    perform: ({ ops }) => ops.links.openWithSystem(PRODUCT_SITE),
  }),
] as const;
