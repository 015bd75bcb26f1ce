import type { Snapshot } from '../model/types';
import { dataCalls } from './calls';

/** Every data call resolves to this envelope. */
export interface Reply<T = unknown> {
  data: T;
}

type Calls = typeof dataCalls;

export type DataApiMethod = keyof Calls;

type ReplyOf<Row> = Row extends { reads: 'snapshot' } ? Snapshot : Row extends { removes: unknown } ? { id: string } : unknown;

/** All reads and writes of the page's data, one method per row of the call table. Callers never read the reply of a change. */
export type DataApi = {
  [K in DataApiMethod]: (...params: Parameters<Calls[K]['args']>) => Promise<Reply<ReplyOf<Calls[K]>>>;
};

export const dataApiMethods = Object.keys(dataCalls) as DataApiMethod[];
