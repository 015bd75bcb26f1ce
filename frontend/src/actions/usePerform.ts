import { useCallback } from 'react';
import { usePage } from '../store/pageContext';
import type { ActionTarget } from './action';
import { performAction, type ActionName } from './registry';

/** Runs an action by name with the state as it is at that moment, aimed at `target` when given. */
export function usePerform(): (name: ActionName, target?: ActionTarget) => boolean {
  const { ops, store, desktop } = usePage();
  return useCallback(
    (name: ActionName, target?: ActionTarget) => performAction(name, { ops, state: store.getState(), desktop, ...(target ? { target } : {}) }),
    [ops, store, desktop],
  );
}
