import { afterEach, describe, expect, it } from 'vitest';
import { installFakeInternals } from '../testing/fakeInternals';
import { setBadgeLabel } from './badge';
import { openCsvDialog, saveCsvDialog } from './dialog';
import { listen } from './event';
import { readTextFile } from './fs';

describe('native layer wrappers', () => {
  let fake: ReturnType<typeof installFakeInternals>;
  afterEach(() => fake.uninstall());

  it('listens through a callback handle and unlistens once', async () => {
    fake = installFakeInternals((cmd) => (cmd === 'plugin:event|listen' ? 7 : null));
    const payloads: unknown[] = [];
    const unlisten = await listen<string>('menu-view', (e) => payloads.push(e.payload));
    const { handler } = fake.sent[0]!.args as { handler: number };
    expect(fake.sent[0]).toEqual({ cmd: 'plugin:event|listen', args: { event: 'menu-view', target: { kind: 'Any' }, handler } });
    fake.internals.runCallback(handler, { event: 'menu-view', id: 7, payload: 'timeline' });
    expect(payloads).toEqual(['timeline']);
    await unlisten();
    await unlisten();
    expect(fake.sent.slice(1)).toEqual([{ cmd: 'plugin:event|unlisten', args: { event: 'menu-view', eventId: 7 } }]);
    expect(fake.callbacks.has(handler)).toBe(false);
  });

  it('reads dialog answers as a path or null', async () => {
    const answers: unknown[] = ['/home/u/a.csv', { path: '/home/u/b.csv' }, null, '/home/u/out.csv'];
    fake = installFakeInternals(() => answers.shift());
    expect(await openCsvDialog()).toBe('/home/u/a.csv');
    expect(await openCsvDialog()).toBe('/home/u/b.csv');
    expect(await openCsvDialog()).toBeNull();
    expect(await saveCsvDialog('quillmore.csv')).toBe('/home/u/out.csv');
    expect(fake.sent[3]).toEqual({
      cmd: 'plugin:dialog|save',
      args: { options: { defaultPath: 'quillmore.csv', filters: [{ name: 'CSV', extensions: ['csv'] }] } },
    });
  });

  it('drops a leading byte-order mark', async () => {
    fake = installFakeInternals(() => '\uFEFFTitle\n');
    expect(await readTextFile('/tmp/x.csv')).toBe('Title\n');
  });

  it('sets and clears the badge, ignoring failures', async () => {
    fake = installFakeInternals(() => {
      throw 'not allowed';
    });
    await expect(setBadgeLabel('3')).resolves.toBeUndefined();
    await setBadgeLabel();
    expect(fake.sent.map((s) => s.args)).toEqual([{ label: 'main', value: '3' }, { label: 'main' }]);
  });
});
