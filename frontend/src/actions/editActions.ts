import { nudgedDates } from '../rules/nudge';
import type { PageState } from '../store/state';
import { selectOpenTaskId, selectPanelTask } from '../store/derived';
import { action, type ActionContext } from './action';

const taskIsOpen = (state: PageState) => selectOpenTaskId(state) !== undefined;
const onTimeline = (state: PageState) => taskIsOpen(state) && state.navigation.view === 'timeline';

function nudge({ ops, state }: ActionContext, days: number) {
  const task = selectPanelTask(state);
  const patch = task && nudgedDates(task, days);
  if (task && patch) ops.tasks.change(task.id, patch);
}

export const editActions = [
  action({ name: 'undo', label: 'Undo', keys: ['⌘', 'Z'], perform: ({ ops }) => void ops.history.undo() }),
  action({ name: 'redo', label: 'Redo', keys: ['⌘', '⇧', 'Z'], perform: ({ ops }) => void ops.history.redo() }),
  action({
    name: 'moveTaskToToday',
    label: 'Move task to Today',
    keys: ['⌘', 'T'],
    enabled: taskIsOpen,
    perform: ({ ops, state }) => ops.tasks.change(selectOpenTaskId(state)!, { when: 'Today' }),
  }),
  action({ name: 'nudgeTaskEarlier', label: 'Nudge task −1 day', keys: ['←'], enabled: onTimeline, perform: (ctx) => nudge(ctx, -1) }),
  action({ name: 'nudgeTaskLater', label: 'Nudge task +1 day', keys: ['→'], enabled: onTimeline, perform: (ctx) => nudge(ctx, 1) }),
] as const;
