import { action } from './action';
import type { ActionContext } from './action';

/** Says in a notice why `what` could not be opened, once the opening answers with a reason. */
const sayWhyNot = (ops: ActionContext['ops'], what: string, opening: Promise<string | undefined>) =>
  void opening.then((failure) => {
    if (failure !== undefined) ops.notices.show(`Could not open ${what}: ${failure}`);
  });

export const helpActions = [
  action({ name: 'openUserGuide', label: 'User guide', perform: ({ ops }) => sayWhyNot(ops, 'the user guide', ops.feedback.openUserGuide()) }),
  action({
    name: 'composeFeedback',
    label: 'Send feedback',
    perform: ({ ops, desktop }) => sayWhyNot(ops, 'the feedback mail', ops.feedback.compose(desktop)),
  }),
] as const;
