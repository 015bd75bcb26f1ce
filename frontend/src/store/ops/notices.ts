import { NotLoadedError } from '../../api/loadGate';
import { newId } from '../../model/ids';
import type { OpsContext } from '../context';

export const NOTICE_LIFETIME_MS = 4000;

/** What the store said when it refused: an error's message, or a native command's plain rejection text. */
export function failureReason(failure: unknown): string {
  const reason = failure instanceof Error ? failure.message : typeof failure === 'string' ? failure : '';
  return reason.trim() === '' ? 'the store gave no reason' : reason;
}

export const notSavedText = (reason: string) => `Not saved: ${reason}`;

export function noticeOps(ctx: Pick<OpsContext, 'update' | 'env'>) {
  const dismiss = (id: string) => ctx.update('shown', (o) => ({ notices: o.notices.filter((n) => n.id !== id) }));

  const show = (message: string) => {
    const id = newId();
    ctx.update('shown', (o) => ({ notices: [...o.notices, { id, message }] }));
    ctx.env.setTimeout(() => dismiss(id), NOTICE_LIFETIME_MS);
  };

  /**
   * A change the store refused: its notice goes, but the change stays on screen, so the refusal
   * is kept until the user brings back what is stored (or quits, which asks first).
   */
  const reportSyncError = (failure: unknown) => {
    ctx.env.log('API error:', failure);
    // Nothing was sent: there is no refusal to keep.
    if (failure instanceof NotLoadedError) return;
    const reason = failureReason(failure);
    ctx.update('session', (s) => ({ refusals: [...s.refusals, reason] }));
    show(notSavedText(reason));
  };

  return { show, dismiss, reportSyncError };
}

export type NoticeOps = ReturnType<typeof noticeOps>;
