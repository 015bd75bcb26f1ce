import { useCallback } from 'react';
import { usePage } from '../store/pageContext';
import { performAction, type ActionName } from './registry';

/** Runs an action by name with the state as it is at that moment. */
export function usePerform(): (name: ActionName) => boolean {
  const { ops, store, desktop } = usePage();
  return useCallback((name: ActionName) => performAction(name, { ops, state: store.getState(), desktop }), [ops, store, desktop]);
}
