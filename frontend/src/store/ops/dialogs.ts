import type { OpsContext } from '../context';
import type { ContextMenu } from '../state';

/** The About and shortcuts dialogs and the task context menu: each is shown while its state is set. */
export function dialogOps(ctx: Pick<OpsContext, 'update' | 'env'>) {
  return {
    toggleShortcuts: () => ctx.update('overlays', (o) => ({ shortcutsDialog: !o.shortcutsDialog })),
    showAbout: () => ctx.update('overlays', { aboutDialog: true }),
    closeAbout: () => ctx.update('overlays', { aboutDialog: false }),
    openContextMenu: (contextMenu: ContextMenu) => ctx.update('overlays', { contextMenu }),
    closeContextMenu: () => ctx.update('overlays', { contextMenu: null }),
    cycleDialogFocus: (step: 1 | -1) => ctx.env.cycleDialogFocus?.(step),
  };
}

export type DialogOps = ReturnType<typeof dialogOps>;
