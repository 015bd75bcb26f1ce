import type { DataApi } from '../api/types';
import { dataApiMethods, type DataApiMethod } from '../api/types';
import type { Snapshot } from '../model/types';

export type Call = [DataApiMethod, ...unknown[]];

/**
 * A DataApi that writes down each call with its arguments, answers loadAll from a queue of
 * snapshots (or failures), and rejects the methods named in `failing` and the calls for which
 * `rejects` returns a value.
 */
export function recordingApi(
  options: {
    snapshots?: (Snapshot | Error)[];
    failing?: Partial<Record<DataApiMethod, unknown>>;
    rejects?: (call: Call) => unknown;
    /** Calls for which this is true stay unanswered until `release` is called. */
    holds?: (call: Call) => boolean;
  } = {},
) {
  const calls: Call[] = [];
  const held: (() => void)[] = [];
  const snapshots = [...(options.snapshots ?? [])];
  const api = {} as Record<DataApiMethod, (...args: unknown[]) => Promise<unknown>>;
  for (const method of dataApiMethods) {
    api[method] = async (...args: unknown[]) => {
      // Copy through JSON, as the wire would, so later local changes cannot alter what was sent.
      const call: Call = [method, ...args.map((a) => (a === undefined ? a : JSON.parse(JSON.stringify(a, (_k, v) => (v === undefined ? null : v)))))];
      calls.push(call);
      if (options.holds?.(call)) await new Promise<void>((resolve) => held.push(resolve));
      if (options.failing && method in options.failing) throw options.failing[method];
      const rejection = options.rejects?.(call);
      if (rejection !== undefined) throw rejection;
      if (method === 'loadAll') {
        const next = snapshots.shift() ?? {};
        if (next instanceof Error) throw next;
        return { data: next };
      }
      return { data: null };
    };
  }
  return {
    api: api as unknown as DataApi,
    calls,
    /** The calls other than loadAll, in order. */
    changes: () => calls.filter(([m]) => m !== 'loadAll'),
    clear: () => calls.splice(0),
    /** Answers every held call. */
    release: () => {
      for (const answer of held.splice(0)) answer();
    },
  };
}
