/**
 * A synchronous holder of one state record made of slices. Operations read the latest value at
 * once, so several changes made in one event compose; React subscribes to it through selectors.
 */
export interface Store<S extends object> {
  getState(): S;
  setState(change: Partial<S> | ((state: S) => Partial<S>)): void;
  /** Replaces one slice by a copy with the changed members; the other slices keep their identity. */
  update<K extends keyof S>(slice: K, change: Partial<S[K]> | ((current: S[K]) => Partial<S[K]>)): void;
  subscribe(listener: () => void): () => void;
}

export function createStore<S extends object>(initial: S): Store<S> {
  let state = initial;
  const listeners = new Set<() => void>();
  const setState = (change: Partial<S> | ((state: S) => Partial<S>)) => {
    const partial = typeof change === 'function' ? change(state) : change;
    state = { ...state, ...partial };
    for (const listener of [...listeners]) listener();
  };
  return {
    getState: () => state,
    setState,
    update(slice, change) {
      const current = state[slice];
      const partial = typeof change === 'function' ? change(current) : change;
      setState({ [slice]: { ...current, ...partial } } as unknown as Partial<S>);
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
