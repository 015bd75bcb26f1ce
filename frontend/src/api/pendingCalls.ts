// The data calls the page has sent and the store has not answered yet: quitting waits for them.
import { dataApiMethods, type DataApi } from './types';

export interface PendingCalls {
  /** The same calls, each counted from its sending until it is answered or fails. */
  api: DataApi;
  pending(): number;
  /** Resolves once no call is pending (at once when none is). */
  settled(): Promise<void>;
  /** Counts `work` as one pending call until it ends: work that is yet to send its calls. */
  hold(work: Promise<unknown>): void;
}

export function trackPendingCalls(inner: DataApi): PendingCalls {
  let pending = 0;
  let waiting: (() => void)[] = [];
  const answered = () => {
    pending -= 1;
    if (pending > 0) return;
    const done = waiting;
    waiting = [];
    for (const resolve of done) resolve();
  };
  const api = {} as Record<string, (...args: unknown[]) => Promise<unknown>>;
  for (const method of dataApiMethods) {
    const call = inner[method] as (...args: unknown[]) => Promise<unknown>;
    api[method] = (...args: unknown[]) => {
      pending += 1;
      let sent: Promise<unknown>;
      try {
        sent = call(...args);
      } catch (error) {
        answered();
        throw error;
      }
      return sent.finally(answered);
    };
  }
  return {
    api: api as unknown as DataApi,
    pending: () => pending,
    settled: () => (pending === 0 ? Promise.resolve() : new Promise((resolve) => waiting.push(resolve))),
    hold: (work) => {
      pending += 1;
      void work.then(answered, answered);
    },
  };
}
