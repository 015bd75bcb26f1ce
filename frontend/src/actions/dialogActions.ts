import { action } from './action';

export const dialogActions = [
  action({ name: 'showAbout', label: 'About Quillmore', perform: ({ ops }) => ops.dialogs.showAbout() }),
  action({ name: 'openSettings', label: 'Settings', perform: ({ ops }) => ops.panel.open({ type: 'appSettings' }) }),
] as const;
