// Until the store has answered a load, the page does not know what it holds: a change sent then
// would be written over data the user has never seen (or into a file the store could not read).
import { dataApiMethods, type DataApi } from './types';

/** The rejection of a data call made before any load answered; nothing was sent. */
export class NotLoadedError extends Error {
  constructor(method: string) {
    super(`${method} was not sent: the store's data has not been loaded`);
    this.name = 'NotLoadedError';
  }
}

/** The same calls, but every one other than `loadAll` is refused, unsent, while `loaded()` is false. */
export function gateUntilLoaded(inner: DataApi, loaded: () => boolean): DataApi {
  const api = {} as Record<string, (...args: unknown[]) => Promise<unknown>>;
  for (const method of dataApiMethods) {
    const call = inner[method] as (...args: unknown[]) => Promise<unknown>;
    api[method] =
      method === 'loadAll' ? (...args) => call(...args) : (...args) => (loaded() ? call(...args) : Promise.reject(new NotLoadedError(method)));
  }
  return api as unknown as DataApi;
}
