import { createContext, useContext } from 'react';
import type { Operations } from '../store/operations';
import type { PageState } from '../store/state';
import type { Store } from '../store/store';
import type { Derived } from '../store/useDerived';

/** What every view reads: the state, the lists derived from it and the operations that change it. */
export interface AppValue {
  state: PageState;
  derived: Derived;
  ops: Operations;
  /** Latest-value access for handlers registered once (keys, menu events, drag and drop). */
  store: Store<PageState>;
  desktop: boolean;
}

export const AppContext = createContext<AppValue | null>(null);

export function useApp(): AppValue {
  const value = useContext(AppContext);
  if (!value) throw new Error('useApp outside AppShell');
  return value;
}
