import { describe, expect, it } from 'vitest';
import { recordingApi } from '../testing/recordingApi';
import { trackPendingCalls } from './pendingCalls';
import type { DataApi } from './types';

/** A data API whose calls wait until the test answers them, in any order. */
function heldApi() {
  const answers: ((ok: boolean) => void)[] = [];
  const api = { ...recordingApi().api } as Record<string, unknown>;
  for (const method of Object.keys(api)) {
    api[method] = () => new Promise((resolve, reject) => answers.push((ok) => (ok ? resolve({ data: null }) : reject(new Error('refused')))));
  }
  return { api: api as unknown as DataApi, answers };
}

describe('trackPendingCalls', () => {
  it('counts every call until it is answered or refused, and settles once none is left', async () => {
    const { api, answers } = heldApi();
    const tracked = trackPendingCalls(api);
    await expect(tracked.settled()).resolves.toBeUndefined();
    const first = tracked.api.deleteTask('a');
    const second = tracked.api.importRecords({ replaceExisting: false, areas: [], projects: [], tasks: [] });
    expect(tracked.pending()).toBe(2);
    let settled = false;
    void tracked.settled().then(() => (settled = true));
    answers[1]!(false);
    await expect(second).rejects.toThrow('refused');
    expect([tracked.pending(), settled]).toEqual([1, false]);
    answers[0]!(true);
    await first;
    await Promise.resolve();
    expect([tracked.pending(), settled]).toEqual([0, true]);
  });

  it('counts tracked work as well, so waiting sees what a failure handler made of a call', async () => {
    const { api, answers } = heldApi();
    const tracked = trackPendingCalls(api);
    const seen: string[] = [];
    void tracked.track(tracked.api.deleteTask('a').catch(() => seen.push('handled')));
    void tracked.settled().then(() => seen.push('settled'));
    answers[0]!(false);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(seen).toEqual(['handled', 'settled']);
  });

  it('counts tracked work as one call until it ends, however it ends', async () => {
    const tracked = trackPendingCalls(heldApi().api);
    let finish: (ok: boolean) => void = () => {};
    void tracked.track(new Promise((resolve, reject) => (finish = (ok) => (ok ? resolve(null) : reject(new Error('failed')))))).catch(() => {});
    void tracked.track(Promise.resolve());
    expect(tracked.pending()).toBe(2);
    await Promise.resolve();
    expect(tracked.pending()).toBe(1);
    let settled = false;
    void tracked.settled().then(() => (settled = true));
    finish(false);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect([tracked.pending(), settled]).toEqual([0, true]);
  });
});
