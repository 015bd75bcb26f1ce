import { describe, expect, it } from 'vitest';
import { callExamples, exportedCalls } from './callExamples';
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

  it('has examples of every call, for the twin to be held against', () => {
    for (const method of dataApiMethods) expect(callExamples[method].length, method).toBeGreaterThan(0);
    expect(new Set(exportedCalls().map((c) => c.call))).toEqual(new Set(dataApiMethods));
  });

  it('sends a free block without its empty links to the bridge and the twin alike', () => {
    const blocks = exportedCalls().filter((c) => c.call === 'createTimeBlock');
    const free = blocks.filter((c) => c.args.title === 'Free');
    expect(free).toHaveLength(2);
    for (const call of free) {
      expect(call.args).not.toHaveProperty('taskId');
      expect(call.args).not.toHaveProperty('date');
    }
    for (const call of blocks) expect(JSON.parse(call.request.body!)).toEqual(call.args);
  });
});
