import { nudgedDates } from '../rules/nudge';
import type { PageState } from '../store/state';
import { selectOpenTaskId, selectPanelTask } from '../store/derived';
import { action, targetTaskId, type ActionContext, type ActionTarget } from './action';

const taskAimedAt = (state: PageState, target?: ActionTarget) => targetTaskId({ state, target }) !== undefined;
const onTimeline = (state: PageState) => selectOpenTaskId(state) !== undefined && state.navigation.view === 'timeline';

function nudge({ ops, state }: ActionContext, days: number) {
  const task = selectPanelTask(state);
  const patch = task && nudgedDates(task, days);
  if (task && patch) ops.tasks.change(task.id, patch);
}

export const editActions = [
  action({ name: 'undo', label: 'Undo', perform: ({ ops }) => void ops.history.undo() }),
  action({ name: 'redo', label: 'Redo', perform: ({ ops }) => void ops.history.redo() }),
  action({
    name: 'moveTaskToToday',
    label: 'Move task to Today',
    enabled: taskAimedAt,
    perform: (ctx) => ctx.ops.tasks.change(targetTaskId(ctx)!, { when: 'Today' }),
  }),
  action({
    name: 'removeTaskFromToday',
    label: 'Remove task from Today',
    enabled: taskAimedAt,
    perform: (ctx) => ctx.ops.tasks.change(targetTaskId(ctx)!, { when: null }),
  }),
  action({
    name: 'moveTaskToProject',
    label: 'Move task to project',
    enabled: (state, target) => taskAimedAt(state, target) && target?.projectId !== undefined,
    perform: (ctx) => ctx.ops.tasks.change(targetTaskId(ctx)!, { projectId: ctx.target!.projectId! }),
  }),
  action({ name: 'nudgeTaskEarlier', label: 'Nudge task −1 day', enabled: onTimeline, perform: (ctx) => nudge(ctx, -1) }),
  action({ name: 'nudgeTaskLater', label: 'Nudge task +1 day', enabled: onTimeline, perform: (ctx) => nudge(ctx, 1) }),
] as const;
