import { describe, expect, it } from 'vitest';
import { callRow } from './calls';
import { dataApiMethods } from './types';

describe('the call table', () => {
  it('gives every method a command and a route of its own', () => {
    const rows = dataApiMethods.map((method) => {
      const row = callRow(method);
      const { method: verb, path } = row.http('id-1', 'id-2', {});
      return { command: row.command, route: `${verb} ${path}` };
    });
    expect(new Set(rows.map((r) => r.command)).size).toBe(rows.length);
    expect(new Set(rows.map((r) => r.route)).size).toBe(rows.length);
  });
});
