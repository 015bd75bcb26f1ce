import { useCallback } from 'react';
import { usePage } from '../store/pageContext';
import type { ActionTarget } from './action';
import { performAction, type ActionName, type ControlActionName } from './registry';

/**
 * Runs an action by name with the state as it is at that moment, aimed at `target` when given.
 * A button runs only the registry's button actions; the context menu, whose items are a table of
 * their own, names any action.
 */
export function usePerform<N extends ActionName = ControlActionName>(): (name: N, target?: ActionTarget) => boolean {
  const { ops, store, desktop } = usePage();
  return useCallback(
    (name: N, target?: ActionTarget) => performAction(name, { ops, state: store.getState(), desktop, ...(target ? { target } : {}) }),
    [ops, store, desktop],
  );
}
