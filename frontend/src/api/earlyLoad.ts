import type { DataApi } from './types';

/**
 * The same API with its first `loadAll` already under way: the store works on its answer while
 * the page's scripts are evaluated and its first frame is drawn. The first `loadAll` call takes
 * that answer, failure included; every later call asks the store again.
 */
export function withEarlyLoad(api: DataApi): DataApi {
  let early: ReturnType<DataApi['loadAll']> | undefined = api.loadAll();
  // Its caller sees a failure; until the call comes it must not count as unhandled.
  early.catch(() => undefined);
  return {
    ...api,
    loadAll: () => {
      const answer = early ?? api.loadAll();
      early = undefined;
      return answer;
    },
  };
}
