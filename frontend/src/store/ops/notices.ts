import { newId } from '../../model/ids';
import type { OpsContext } from '../context';

export const NOTICE_LIFETIME_MS = 4000;

export function noticeOps(ctx: Pick<OpsContext, 'store' | 'env'>) {
  const dismissNotice = (id: string) =>
    ctx.store.setState((s) => ({ notices: s.notices.filter((n) => n.id !== id) }));

  const showNotice = (message: string) => {
    const id = newId();
    ctx.store.setState((s) => ({ notices: [...s.notices, { id, message }] }));
    ctx.env.setTimeout(() => dismissNotice(id), NOTICE_LIFETIME_MS);
  };

  /** A native command rejects with plain text, which means nothing to the user: "Sync failed". */
  const reportSyncError = (failure: unknown) => {
    ctx.env.log('API error:', failure);
    showNotice(failure instanceof Error ? failure.message : 'Sync failed');
  };

  return { showNotice, dismissNotice, reportSyncError };
}
