import { describe, expect, it } from 'vitest';
import { makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';
import { QUIT_ANYWAY_QUESTION, QUIT_WAIT_BOUND_MS, SAVING_NOTICE, SAVING_NOTICE_DELAY_MS } from './quit';

const notices = (h: ReturnType<typeof pageHarness>) => h.state().shown.notices.map((n) => n.message);

/** A page with one task whose change is sent and held unanswered by the store. */
function withWriteInFlight() {
  const h = pageHarness({ state: { tasks: [makeTask({ id: 't1', title: 'Old' })] }, holds: ([method]) => method === 'updateTask' });
  h.ops.tasks.change('t1', { title: 'New' });
  return h;
}

describe('quitting', () => {
  it('quits at once when every write is answered', async () => {
    const h = pageHarness();
    h.ops.quit.request();
    await h.settle();
    expect(h.quits()).toBe(1);
  });

  it('waits for the last write, saying "Saving…" once it takes longer than a moment', async () => {
    const h = withWriteInFlight();
    h.ops.quit.request();
    h.ops.quit.request();
    await h.settle();
    expect(h.quits()).toBe(0);
    h.advance(SAVING_NOTICE_DELAY_MS);
    expect(notices(h)).toEqual([SAVING_NOTICE]);
    h.release();
    await h.settle();
    expect(h.quits()).toBe(1);
  });

  it('asks once the bound passes; the question goes when the write ends, and the program quits', async () => {
    const h = withWriteInFlight();
    h.ops.quit.request();
    h.advance(QUIT_WAIT_BOUND_MS);
    expect(h.state().shown.confirmation).toMatchObject({ message: QUIT_ANYWAY_QUESTION, variant: 'delete', confirmLabel: 'Quit Anyway' });
    h.release();
    await h.settle();
    expect(h.state().shown.confirmation).toBeNull();
    expect(h.quits()).toBe(1);
  });

  it('quits without the write on "Quit Anyway", and stays when the question is dismissed', async () => {
    const anyway = withWriteInFlight();
    anyway.ops.quit.request();
    anyway.advance(QUIT_WAIT_BOUND_MS);
    anyway.state().shown.confirmation!.onSave();
    expect(anyway.quits()).toBe(1);

    const stays = withWriteInFlight();
    stays.ops.quit.request();
    stays.advance(QUIT_WAIT_BOUND_MS);
    stays.ops.confirmation.dismiss();
    stays.release();
    await stays.settle();
    expect(stays.quits()).toBe(0);
  });

  it('asks about unsaved editor edits first, and saves them before it quits', async () => {
    const h = pageHarness({ state: { tasks: [makeTask({ id: 't1' })] } });
    h.ops.panel.open({ type: 'task', mode: 'edit', id: 't1' });
    let dirty = true;
    h.ops.editors.registerTaskEditor({
      isDirty: () => dirty,
      save: () => {
        dirty = false;
        h.ops.tasks.change('t1', { title: 'Typed' });
      },
    });
    h.ops.quit.request();
    expect(h.state().shown.confirmation).toMatchObject({ message: 'Save unsaved changes?' });
    expect(h.quits()).toBe(0);
    h.state().shown.confirmation!.onSave();
    await h.settle();
    expect(h.changes()).toEqual([['updateTask', 't1', { title: 'Typed' }]]);
    expect(h.quits()).toBe(1);
  });
});
