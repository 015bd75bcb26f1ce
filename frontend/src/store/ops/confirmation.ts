import type { Confirmation } from '../state';
import type { OpsContext } from '../context';

/** The one question the page may be asking. */
export function confirmationOps(ctx: Pick<OpsContext, 'update'>) {
  const ask = (confirmation: Confirmation) => ctx.update('shown', { confirmation });
  const dismiss = () => ctx.update('shown', { confirmation: null });
  return { ask, dismiss };
}

export type ConfirmationOps = ReturnType<typeof confirmationOps>;
