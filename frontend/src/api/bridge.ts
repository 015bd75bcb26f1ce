// The desktop mapping of every data call onto its native command, built from the call table.
import { invoke } from '../native/core';
import { callRow } from './calls';
import { dataApiMethods, type DataApi } from './types';

function bridgeMethod(method: (typeof dataApiMethods)[number]) {
  const row = callRow(method);
  return async (...params: unknown[]) => {
    const reply = await invoke(row.command, row.args(...params));
    return { data: row.removes ? { id: row.removes(...params) } : reply };
  };
}

export const api = Object.fromEntries(dataApiMethods.map((method) => [method, bridgeMethod(method)])) as unknown as DataApi;
