import { action } from './action';

export const helpActions = [
  action({ name: 'openUserGuide', label: 'User guide', perform: ({ ops }) => ops.feedback.openUserGuide() }),
  action({ name: 'composeFeedback', label: 'Send feedback', perform: ({ ops, desktop }) => void ops.feedback.compose(desktop) }),
] as const;
