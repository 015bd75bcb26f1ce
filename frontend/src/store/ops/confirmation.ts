import type { Confirmation } from '../state';
import type { OpsContext } from '../context';

/**
 * The one question the page may be asking. The hover text goes when it comes and when it goes:
 * the pointer left the control that set it without a leave event.
 */
export function confirmationOps(ctx: Pick<OpsContext, 'update'>) {
  const ask = (confirmation: Confirmation) => ctx.update('shown', { confirmation, hoverInfo: null });
  const dismiss = () => ctx.update('shown', { confirmation: null, hoverInfo: null });
  return { ask, dismiss };
}

export type ConfirmationOps = ReturnType<typeof confirmationOps>;
