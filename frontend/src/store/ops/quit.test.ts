import { describe, expect, it } from 'vitest';
import { makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';
import { QUIT_ANYWAY_QUESTION, QUIT_WAIT_BOUND_MS, SAVING_NOTICE, SAVING_NOTICE_DELAY_MS, refusedQuitQuestion } from './quit';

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

  describe('with changes on screen that the store refused', () => {
    const FULL = 'database or disk is full';
    /** A page whose task updates the store refuses, with `count` of them made. */
    async function refused(count: number, holds = false) {
      const h = pageHarness({
        state: { tasks: [makeTask({ id: 't1', title: 'Old' })] },
        rejects: ([method]) => (method === 'updateTask' ? FULL : undefined),
        holds: ([method]) => holds && method === 'updateTask',
      });
      for (let i = 0; i < count; i += 1) h.ops.tasks.change('t1', { title: `New ${i}` });
      await h.settle();
      return h;
    }

    it.each([
      { count: 1, question: '1 change could not be saved: database or disk is full. Quit anyway?' },
      { count: 2, question: '2 changes could not be saved: database or disk is full. Quit anyway?' },
    ])('asks "$question" and quits only on "Quit Anyway"', async ({ count, question }) => {
      const h = await refused(count);
      expect(refusedQuitQuestion(count, FULL)).toBe(question);
      h.ops.quit.request();
      await h.settle();
      expect(h.quits()).toBe(0);
      expect(h.state().shown.confirmation).toMatchObject({ message: question, variant: 'delete', confirmLabel: 'Quit Anyway' });
      h.state().shown.confirmation!.onSave();
      expect(h.quits()).toBe(1);
    });

    it('stays when the question is dismissed, and asks again at the next Quit', async () => {
      const h = await refused(1);
      h.ops.quit.request();
      await h.settle();
      h.ops.confirmation.dismiss();
      expect(h.quits()).toBe(0);
      h.ops.quit.request();
      await h.settle();
      expect(h.state().shown.confirmation).not.toBeNull();
    });

    it('asks about a write that is refused while quitting waits for it', async () => {
      const h = await refused(1, true);
      expect(h.state().session.refusals).toEqual([]);
      h.ops.quit.request();
      h.release();
      await h.settle();
      expect(h.quits()).toBe(0);
      expect(h.state().shown.confirmation?.message).toBe(refusedQuitQuestion(1, FULL));
    });

    it('quits at once after a reload has shown what is stored', async () => {
      const h = await refused(2);
      await h.ops.load.reloadStored();
      h.ops.quit.request();
      await h.settle();
      expect(h.quits()).toBe(1);
    });
  });
});
