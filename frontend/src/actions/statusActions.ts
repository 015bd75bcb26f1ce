import type { TaskStatus } from '../model/types';
import { action, openTaskId } from './action';

/** Sets the status of the task the panel shows. */
const setStatus = <const N extends string>(name: N, label: string, key: string, status: TaskStatus) =>
  action({
    name,
    label,
    keys: [key],
    enabled: (state) => openTaskId(state) !== undefined,
    perform: ({ ops, state }) => ops.tasks.change(openTaskId(state)!, { status }),
  });

export const statusActions = [
  setStatus('startTask', 'Start (In Progress)', 'S', 'in_progress'),
  setStatus('pauseTask', 'Pause', 'P', 'paused'),
  setStatus('completeTask', 'Complete', 'C', 'completed'),
  setStatus('cancelTask', 'Cancel', 'X', 'cancelled'),
  setStatus('reopenTask', 'Reopen', 'O', 'open'),
] as const;
