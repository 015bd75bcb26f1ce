import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeInternals } from '../testing/fakeInternals';
import { createDataApi, isDesktop } from './dataApi';
import { getSystemLocale, requestSystemLocale, resetSystemLocale } from './locale';
import type { DataApi } from './types';

describe('dataApi routing', () => {
  afterEach(resetSystemLocale);

  it('is not desktop outside the shell, and never loads the bridge there', async () => {
    expect(isDesktop).toBe(false);
    const loadBridge = vi.fn<() => Promise<DataApi>>();
    const http = { loadAll: vi.fn(async () => ({ data: {} })) } as unknown as DataApi;
    const routed = createDataApi(false, loadBridge, () => http);
    await routed.loadAll();
    expect(loadBridge).not.toHaveBeenCalled();
    expect(http.loadAll).toHaveBeenCalledOnce();
  });

  it('waits for the bridge on the desktop and rejects every call when its load failed', async () => {
    const bridge = { deleteTask: vi.fn(async (id: string) => ({ data: { id } })) } as unknown as DataApi;
    const routed = createDataApi(
      true,
      async () => bridge,
      () => {
        throw new Error('no HTTP on the desktop');
      },
    );
    expect(await routed.deleteTask('t1')).toEqual({ data: { id: 't1' } });

    const failing = createDataApi(
      true,
      () => Promise.reject(new Error('load failed')),
      () => ({}) as DataApi,
    );
    await expect(failing.loadAll()).rejects.toThrow('load failed');
    await expect(failing.deleteTask('x')).rejects.toThrow('load failed');
  });

  it('leaves the locale unset outside the shell', async () => {
    await requestSystemLocale();
    expect(getSystemLocale()).toBeUndefined();
  });

  it.each([
    ['de-DE', 'de-DE'],
    ['', undefined],
    ['en_GB@rg=nlzzzz', undefined],
    [42, undefined],
  ])('takes the shell locale %j as %j', async (reply, expected) => {
    const fake = installFakeInternals(() => reply);
    await requestSystemLocale();
    expect(getSystemLocale()).toBe(expected);
    expect(fake.sent).toEqual([{ cmd: 'get_system_locale', args: undefined }]);
    fake.uninstall();
    resetSystemLocale();
  });

  it('ignores a rejected locale request', async () => {
    const fake = installFakeInternals(() => {
      throw 'no locale';
    });
    await expect(requestSystemLocale()).resolves.toBeUndefined();
    expect(getSystemLocale()).toBeUndefined();
    fake.uninstall();
  });
});
