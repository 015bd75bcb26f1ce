import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeInternals } from '../testing/fakeInternals';
import { createDataApi, isDesktop } from './dataApi';
import { requestSystemLocale } from './locale';
import { getSystemLocale, resetSystemLocale } from '../rules/days';
import type { DataApi } from './types';

describe('dataApi routing', () => {
  afterEach(resetSystemLocale);

  it('is not desktop outside the shell, and routes every call to the twin there, the bridge to the shell', async () => {
    expect(isDesktop).toBe(false);
    const api = (tag: string) => ({ loadAll: vi.fn(async () => ({ data: tag })) }) as unknown as DataApi;
    const [bridge, http] = [api('bridge'), api('http')];
    for (const [desktop, answered] of [
      [false, 'http'],
      [true, 'bridge'],
    ] as const) {
      const routed = createDataApi(
        desktop,
        () => bridge,
        () => http,
      );
      expect(await routed.loadAll()).toEqual({ data: answered });
    }
    expect(bridge.loadAll).toHaveBeenCalledOnce();
    expect(http.loadAll).toHaveBeenCalledOnce();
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
