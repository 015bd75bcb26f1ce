import type { TaskStatus } from '../model/types';
import { isFinished } from '../rules/focus';
import { selectOpenTaskId } from '../store/derived';
import { action } from './action';

/**
 * Sets the status of the task the panel shows. Finishing it closes the panel, so unsaved edits
 * in its editor are asked about first.
 */
const setStatus = <const N extends string>(name: N, label: string, key: string, status: TaskStatus) =>
  action({
    name,
    label,
    keys: [key],
    enabled: (state) => selectOpenTaskId(state) !== undefined,
    perform: ({ ops, state }) => {
      const id = selectOpenTaskId(state)!;
      const change = () => ops.tasks.change(id, { status });
      if (isFinished(status)) ops.panel.guardUnsaved(change);
      else change();
    },
  });

export const statusActions = [
  setStatus('startTask', 'Start (In Progress)', 'S', 'in_progress'),
  setStatus('pauseTask', 'Pause', 'P', 'paused'),
  setStatus('completeTask', 'Complete', 'C', 'completed'),
  setStatus('cancelTask', 'Cancel', 'X', 'cancelled'),
  setStatus('reopenTask', 'Reopen', 'O', 'open'),
] as const;
