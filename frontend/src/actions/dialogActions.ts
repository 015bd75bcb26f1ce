import { action } from './action';

export const dialogActions = [
  action({ name: 'showAbout', label: 'About Quillmore', perform: ({ ops }) => ops.dialogs.showAbout() }),
  action({ name: 'openSettings', label: 'Settings', perform: ({ ops }) => ops.panel.open({ type: 'appSettings' }) }),
  // A dialog that holds the keyboard keeps Tab and Shift+Tab among its own controls.
  action({ name: 'focusNextInDialog', label: 'Next control', perform: ({ ops }) => ops.dialogs.cycleDialogFocus(1) }),
  action({ name: 'focusPreviousInDialog', label: 'Previous control', perform: ({ ops }) => ops.dialogs.cycleDialogFocus(-1) }),
] as const;
