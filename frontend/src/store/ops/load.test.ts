import { describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { inboxArea, inboxProject, makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';
import { NOTICE_LIFETIME_MS } from './notices';

const FULL = 'database or disk is full';
const stored = makeTask({ id: 't1', projectId: INBOX_PROJECT_ID, title: 'Stored title' });
const storeHolds = { areas: [inboxArea], projects: [inboxProject], tasks: [stored], tagDefinitions: [], timeBlocks: [] };

/** A page showing the stored task, on a store that refuses every task update with a full disk. */
function onFullDisk(extra: Parameters<typeof pageHarness>[0] = {}) {
  return pageHarness({
    snapshots: [storeHolds],
    state: { tasks: [stored] },
    rejects: ([method]) => (method === 'updateTask' ? FULL : undefined),
    ...extra,
  });
}

const titles = (h: ReturnType<typeof pageHarness>) => h.state().entities.tasks.map((t) => t.title);

describe('a change the store refused', () => {
  it('stays marked with its reason after its notice has gone, one refusal per change', async () => {
    const h = onFullDisk();
    h.ops.tasks.change('t1', { title: 'Renamed' });
    h.ops.tasks.change('t1', { notes: 'More' });
    await h.settle();
    expect(h.state().shown.notices.map((n) => n.message)).toEqual([`Not saved: ${FULL}`, `Not saved: ${FULL}`]);
    h.advance(NOTICE_LIFETIME_MS + 10_000);
    expect(h.state().shown.notices).toEqual([]);
    expect(h.state().session.refusals).toEqual([FULL, FULL]);
    // What the user typed stays on screen until they choose to see what is stored.
    expect(titles(h)).toEqual(['Renamed']);
  });

  it('goes with a reload, which shows what the store holds and forgets the undo history', async () => {
    const h = onFullDisk();
    h.ops.tasks.change('t1', { title: 'Renamed' });
    await h.settle();
    h.ops.panel.open({ type: 'task', mode: 'edit', id: 't1' });
    await h.ops.load.reloadStored();
    expect(titles(h)).toEqual(['Stored title']);
    expect(h.state().session.refusals).toEqual([]);
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    expect(h.ops.history.undo()).toBeUndefined();
    expect(h.changes()).toEqual([['updateTask', 't1', { title: 'Renamed' }]]);
  });

  it('keeps a panel that shows a stored record, and drops one whose record the store does not hold', async () => {
    const kept = onFullDisk({ snapshots: [storeHolds, storeHolds] });
    kept.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
    await kept.ops.load.reloadStored();
    expect(kept.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 't1' });

    const gone = onFullDisk({ snapshots: [{ ...storeHolds, tasks: [] }] });
    gone.ops.panel.open({ type: 'task', mode: 'view', id: 't1' });
    await gone.ops.load.reloadStored();
    expect(gone.state().shown.panel).toEqual({ type: 'none' });
    expect(gone.state().entities.tasks).toEqual([]);
  });

  it('clears the selection of a project whose refused create the reload takes away', async () => {
    const h = pageHarness({ snapshots: [storeHolds], rejects: ([method]) => (method === 'createProject' ? FULL : undefined) });
    h.ops.projects.save({ title: 'Never stored', areaId: inboxArea.id, color: 'amber' });
    const created = h.state().entities.projects.find((p) => p.title === 'Never stored')!;
    h.ops.navigation.selectProject(created.id);
    await h.settle();
    expect(h.state().navigation.selectedProjectId).toBe(created.id);
    await h.ops.load.reloadStored();
    expect(h.state().entities.projects.map((p) => p.id)).toEqual([inboxProject.id]);
    expect(h.state().navigation.selectedProjectId).toBeUndefined();
  });

  it('stays marked when refused while the reload was on its way', async () => {
    let holdLoad = true;
    const h = onFullDisk({ holds: ([method]) => method === 'loadAll' && holdLoad });
    h.ops.tasks.change('t1', { title: 'First' });
    await h.settle();
    const reloaded = h.ops.load.reloadStored();
    holdLoad = false;
    h.ops.tasks.change('t1', { title: 'Second' });
    await h.settle();
    h.release();
    await reloaded;
    expect(h.state().session.refusals).toEqual([FULL]);
  });

  it('stays, with the screen as it was, when the reload itself fails', async () => {
    const h = onFullDisk({ snapshots: [new Error('disk I/O error')] });
    h.ops.tasks.change('t1', { title: 'Renamed' });
    await h.settle();
    await h.ops.load.reloadStored();
    expect(titles(h)).toEqual(['Renamed']);
    expect(h.state().session.refusals).toEqual([FULL]);
    expect(h.state().shown.notices.map((n) => n.message)).toContain('Could not load your data: disk I/O error');
  });

  it('asks about the open editor’s unsaved edits before the Reload control replaces the lists', async () => {
    const h = onFullDisk();
    h.ops.panel.open({ type: 'task', mode: 'edit', id: 't1' });
    h.ops.editors.registerTaskEditor({ isDirty: () => true, save: () => undefined, discard: () => undefined });
    h.ops.load.requestReload();
    expect(h.state().shown.confirmation).toMatchObject({ message: 'Save unsaved changes?' });
    expect(h.calls).toEqual([]);
    h.state().shown.confirmation!.onDiscard!();
    await h.settle();
    expect(h.calls).toEqual([['loadAll']]);
  });
});
