import { createContext, useContext, useSyncExternalStore } from 'react';
import type { Operations } from './operations';
import type { PageState } from './state';
import type { Store } from './store';

/** What the root hands every view: made once per page, so reading it never draws anything again. */
export interface PageContextValue {
  store: Store<PageState>;
  ops: Operations;
  desktop: boolean;
}

export const PageContext = createContext<PageContextValue | null>(null);

export function usePage(): PageContextValue {
  const value = useContext(PageContext);
  if (!value) throw new Error('usePage outside the page root');
  return value;
}

export function useOps(): Operations {
  return usePage().ops;
}

/**
 * The part of the state a component draws. The component is drawn again only when the selected
 * value changes identity, so a selector returns a slice member or the memoised result of `selector`.
 */
export function usePageState<T>(select: (state: PageState) => T): T {
  const { store } = usePage();
  return useSyncExternalStore(store.subscribe, () => select(store.getState()));
}
