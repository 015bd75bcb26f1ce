import type { TaskStatus } from '../model/types';
import { action, targetTaskId } from './action';

/** Sets the status of the task aimed at (the context menu's) or shown in the panel. */
const setStatus = <const N extends string>(name: N, label: string, status: TaskStatus) =>
  action({
    name,
    label,
    enabled: (state, target) => targetTaskId({ state, target }) !== undefined,
    perform: ({ ops, state, target }) => ops.tasks.change(targetTaskId({ state, target })!, { status }),
  });

export const statusActions = [
  setStatus('startTask', 'Start (In Progress)', 'in_progress'),
  setStatus('pauseTask', 'Pause', 'paused'),
  setStatus('completeTask', 'Complete', 'completed'),
  setStatus('cancelTask', 'Cancel', 'cancelled'),
  setStatus('reopenTask', 'Reopen', 'open'),
] as const;

/** The action that sets each status, for controls that choose a status by its value. */
export const statusActionOf = {
  open: 'reopenTask',
  in_progress: 'startTask',
  paused: 'pauseTask',
  completed: 'completeTask',
  cancelled: 'cancelTask',
} as const satisfies Record<TaskStatus, (typeof statusActions)[number]['name']>;
