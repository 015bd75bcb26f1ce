import { runInOrder, sendStep } from '../../csv/storeSteps';
import { currentDay } from '../../rules/days';
import {
  SAMPLE_ALREADY_HELD_NOTICE,
  SAMPLE_FAILED_LOG,
  SAMPLE_FAILED_NOTICE,
  sampleAlreadyHeld,
  sampleConfirmation,
  sampleDataSteps,
  sampleNeedsConfirmation,
} from '../../sample/sampleData';
import type { OpsContext } from '../context';
import { entitiesFromRefetch } from '../firstLoad';
import type { ConfirmationOps } from './confirmation';
import type { NoticeOps } from './notices';

/** The sample data, offered at the first start and from the menu; not undoable. */
export function sampleOps(ctx: OpsContext, deps: { confirmation: ConfirmationOps; notices: NoticeOps }) {
  const { confirmation, notices } = deps;

  /**
   * Creates the sample records one after another, then shows them as the store answers them;
   * nothing is shown before. A rejected create stops the run and leaves the client copy alone.
   */
  const install = async (): Promise<void> => {
    const outcome = await runInOrder(sampleDataSteps(currentDay()), (step) => sendStep(ctx.api, step));
    if (!outcome.done) {
      ctx.env.log(SAMPLE_FAILED_LOG, outcome.error);
      notices.show(SAMPLE_FAILED_NOTICE);
      return;
    }
    try {
      const snapshot = (await ctx.api.loadAll()).data ?? {};
      // Tags the page added meanwhile may not have reached the store yet.
      ctx.update('entities', (e) => ({ ...entitiesFromRefetch(snapshot, e), tags: e.tags }));
    } catch (error) {
      ctx.env.log(SAMPLE_FAILED_LOG, error);
    }
  };

  /** The first-run question's answer: it closes, and yes installs. */
  const answerFirstRun = (yes: boolean) => {
    ctx.update('session', { firstStart: false });
    ctx.update('shown', { hoverInfo: null });
    if (yes) void install();
  };

  /**
   * The menu's installation: says so when the whole sample is held already, and asks first when
   * the user has data of their own.
   */
  const request = () => {
    if (sampleAlreadyHeld(ctx.get().entities)) {
      notices.show(SAMPLE_ALREADY_HELD_NOTICE);
      return;
    }
    if (!sampleNeedsConfirmation(ctx.get().entities)) {
      void install();
      return;
    }
    confirmation.ask({
      ...sampleConfirmation,
      variant: 'delete',
      onSave: () => {
        confirmation.dismiss();
        void install();
      },
    });
  };

  return { install, answerFirstRun, request };
}

export type SampleOps = ReturnType<typeof sampleOps>;
