import type { Confirmation } from '../state';
import type { OpsContext } from '../context';
import type { ConfirmationOps } from './confirmation';
import type { NoticeOps } from './notices';
import type { PanelOps } from './panel';

/** How long the writes may take before the user is told they are being saved. */
export const SAVING_NOTICE_DELAY_MS = 300;
export const SAVING_NOTICE = 'Saving…';
/** How long quitting waits for the writes before it asks whether to quit without them. */
export const QUIT_WAIT_BOUND_MS = 10_000;
export const QUIT_ANYWAY_QUESTION = 'Some changes are still being saved and would be lost. Quit anyway?';

/** The question before quitting with changes on screen that the store refused; `reason` is its latest. */
export function refusedQuitQuestion(count: number, reason: string): string {
  return `${count} ${count === 1 ? 'change' : 'changes'} could not be saved: ${reason}. Quit anyway?`;
}

/**
 * The shell's quit request (Quit, Ctrl+Q, closing the window): unsaved editor edits are asked
 * about first, then the program quits once every data call the page sent is answered, asking
 * first when the store refused changes that are still on screen.
 */
export function quitOps(
  ctx: OpsContext,
  deps: { pending: { pending(): number; settled(): Promise<void> }; panel: PanelOps; confirmation: ConfirmationOps; notices: NoticeOps },
) {
  const { pending, panel, confirmation, notices } = deps;
  let waiting = false;

  const quitNow = () => {
    waiting = false;
    ctx.env.quitApp().catch((error: unknown) => ctx.env.log('Quit failed:', error));
  };

  // What the user sees would be gone at the next start: they decide.
  const quit = () => {
    waiting = false;
    const { refusals } = ctx.get().session;
    if (refusals.length === 0) return quitNow();
    confirmation.ask({
      message: refusedQuitQuestion(refusals.length, refusals[refusals.length - 1]!),
      variant: 'delete',
      confirmLabel: 'Quit Anyway',
      onSave: () => {
        confirmation.dismiss();
        quitNow();
      },
    });
  };

  const quitAfterWrites = () => {
    if (pending.pending() === 0) return quit();
    waiting = true;
    let settled = false;
    let asked: Confirmation | null = null;
    ctx.env.setTimeout(() => {
      if (!settled) notices.show(SAVING_NOTICE);
    }, SAVING_NOTICE_DELAY_MS);
    ctx.env.setTimeout(() => {
      if (settled) return;
      // A question dismissed means staying; a later Quit starts waiting again.
      waiting = false;
      asked = {
        message: QUIT_ANYWAY_QUESTION,
        variant: 'delete',
        confirmLabel: 'Quit Anyway',
        onSave: () => {
          confirmation.dismiss();
          quitNow();
        },
      };
      confirmation.ask(asked);
    }, QUIT_WAIT_BOUND_MS);
    void pending.settled().then(() => {
      settled = true;
      if (asked === null) return quit();
      // The writes ended while the question was shown: it is answered for the user.
      if (ctx.get().shown.confirmation === asked) {
        confirmation.dismiss();
        quit();
      }
    });
  };

  /** A repeated request while the writes are awaited changes nothing. */
  const request = () => {
    if (waiting) return;
    panel.guardUnsaved(quitAfterWrites);
  };

  return { request };
}

export type QuitOps = ReturnType<typeof quitOps>;
