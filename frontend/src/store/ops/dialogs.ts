import type { OpsContext } from '../context';
import type { ContextMenu } from '../state';

/** The About and shortcuts dialogs and the task context menu: each is shown while its state is set. */
export function dialogOps(ctx: Pick<OpsContext, 'update'>) {
  return {
    toggleShortcuts: () => ctx.update('shown', (o) => ({ shortcutsDialog: !o.shortcutsDialog })),
    showAbout: () => ctx.update('shown', { aboutDialog: true }),
    closeAbout: () => ctx.update('shown', { aboutDialog: false }),
    openContextMenu: (contextMenu: ContextMenu) => ctx.update('shown', { contextMenu }),
    closeContextMenu: () => ctx.update('shown', { contextMenu: null }),
  };
}

export type DialogOps = ReturnType<typeof dialogOps>;
