import { dataApiMethods, type DataApi } from '../../src/api/types';

export interface CallTracker {
  /** Calls sent and not yet answered: the page has nothing on its way when this is 0. */
  inFlight(): number;
  /** Calls sent since the page loaded. */
  sent(): number;
  /** One line per rejected call: what was running when it was sent, the method and the reason. */
  failures: string[];
}

/** The page's data API, counting the calls on their way and noting each rejection with `label()` of the moment it was sent. */
export function trackedApi(api: DataApi, label: () => string): { api: DataApi; tracker: CallTracker } {
  let pending = 0;
  let sent = 0;
  const failures: string[] = [];
  const tracked: Record<string, (...args: unknown[]) => Promise<unknown>> = {};
  for (const method of dataApiMethods) {
    tracked[method] = (...args) => {
      const sentDuring = label();
      pending += 1;
      sent += 1;
      const call = (api[method] as (...a: unknown[]) => Promise<unknown>)(...args);
      call.then(
        () => (pending -= 1),
        (error: unknown) => {
          pending -= 1;
          failures.push(`${sentDuring}: ${method} ${JSON.stringify(args)} failed: ${error instanceof Error ? error.message : String(error)}`);
        },
      );
      return call;
    };
  }
  return { api: tracked as unknown as DataApi, tracker: { inFlight: () => pending, sent: () => sent, failures } };
}
