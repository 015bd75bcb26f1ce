import type { TaskStatus } from '../model/types';
import { isFinished } from '../rules/focus';
import { selectOpenTaskId } from '../store/derived';
import { action, targetTaskId } from './action';

/**
 * Sets the status of the task aimed at (the context menu's) or shown in the panel. Finishing the
 * shown task closes its panel, so unsaved edits in its editor are asked about first.
 */
const setStatus = <const N extends string>(name: N, label: string, status: TaskStatus) =>
  action({
    name,
    label,
    enabled: (state, target) => targetTaskId({ state, target }) !== undefined,
    perform: ({ ops, state, target }) => {
      const id = targetTaskId({ state, target })!;
      const change = () => ops.tasks.change(id, { status });
      if (isFinished(status) && selectOpenTaskId(state) === id) ops.panel.guardUnsaved(change);
      else change();
    },
  });

export const statusActions = [
  setStatus('startTask', 'Start (In Progress)', 'in_progress'),
  setStatus('pauseTask', 'Pause', 'paused'),
  setStatus('completeTask', 'Complete', 'completed'),
  setStatus('cancelTask', 'Cancel', 'cancelled'),
  setStatus('reopenTask', 'Reopen', 'open'),
] as const;
