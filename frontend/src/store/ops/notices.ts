import { newId } from '../../model/ids';
import type { OpsContext } from '../context';

export const NOTICE_LIFETIME_MS = 4000;

export function noticeOps(ctx: Pick<OpsContext, 'update' | 'env'>) {
  const dismiss = (id: string) => ctx.update('shown', (o) => ({ notices: o.notices.filter((n) => n.id !== id) }));

  const show = (message: string) => {
    const id = newId();
    ctx.update('shown', (o) => ({ notices: [...o.notices, { id, message }] }));
    ctx.env.setTimeout(() => dismiss(id), NOTICE_LIFETIME_MS);
  };

  /** A native command rejects with plain text, which means nothing to the user: "Sync failed". */
  const reportSyncError = (failure: unknown) => {
    ctx.env.log('API error:', failure);
    show(failure instanceof Error ? failure.message : 'Sync failed');
  };

  return { show, dismiss, reportSyncError };
}

export type NoticeOps = ReturnType<typeof noticeOps>;
