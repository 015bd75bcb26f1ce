import { describe, expect, it } from 'vitest';
import { recordingApi } from '../testing/recordingApi';
import { NotLoadedError, gateUntilLoaded } from './loadGate';

describe('gateUntilLoaded', () => {
  it('refuses every data call but loadAll, unsent, until the page has loaded; then passes them all through', async () => {
    const { api, calls } = recordingApi();
    let loaded = false;
    const gated = gateUntilLoaded(api, () => loaded);
    await expect(
      gated.createTask({ id: 't', projectId: 'p', title: 'x', status: 'open', tags: [], checklist: [], sortOrder: 0 }),
    ).rejects.toBeInstanceOf(NotLoadedError);
    await expect(gated.deleteArea('a')).rejects.toBeInstanceOf(NotLoadedError);
    await expect(gated.importRecords({ replaceExisting: true, areas: [], projects: [], tasks: [] })).rejects.toBeInstanceOf(NotLoadedError);
    await gated.loadAll();
    expect(calls).toEqual([['loadAll']]);
    loaded = true;
    await gated.deleteArea('a');
    expect(calls).toEqual([['loadAll'], ['deleteArea', 'a']]);
  });
});
