import { describe, expect, it } from 'vitest';
import { recordingApi } from '../testing/recordingApi';
import { withEarlyLoad } from './earlyLoad';

describe('withEarlyLoad', () => {
  it('asks at once; the first loadAll takes that answer and later ones ask again', async () => {
    const first = { tasks: [] };
    const second = { areas: [] };
    const { api, calls } = recordingApi({ snapshots: [first, second] });
    const early = withEarlyLoad(api);
    expect(calls).toEqual([['loadAll']]);
    expect((await early.loadAll()).data).toBe(first);
    expect(calls).toHaveLength(1);
    expect((await early.loadAll()).data).toBe(second);
    expect(calls).toHaveLength(2);
  });

  it('hands a failed early load to the first caller, and nothing is unhandled meanwhile', async () => {
    const unhandled: unknown[] = [];
    const record = (reason: unknown) => unhandled.push(reason);
    process.on('unhandledRejection', record);
    try {
      const failure = new Error('HTTP 500');
      const { api } = recordingApi({ snapshots: [failure, { tasks: [] }] });
      const early = withEarlyLoad(api);
      await new Promise((resolve) => setTimeout(resolve, 0));
      await expect(early.loadAll()).rejects.toBe(failure);
      expect((await early.loadAll()).data).toEqual({ tasks: [] });
      expect(unhandled).toEqual([]);
    } finally {
      process.off('unhandledRejection', record);
    }
  });

  it('leaves the other methods as they are', () => {
    const { api } = recordingApi();
    const early = withEarlyLoad(api);
    expect(early.updateTask).toBe(api.updateTask);
  });
});
