import type { OpsContext } from '../context';
import type { ContextMenu } from '../state';

/**
 * The About and shortcuts dialogs and the task context menu: each is shown while its state is
 * set. Opening or closing one clears the hover text, whose control the pointer left unseen.
 */
export function dialogOps(ctx: Pick<OpsContext, 'update' | 'env'>) {
  return {
    toggleShortcuts: () => ctx.update('overlays', (o) => ({ shortcutsDialog: !o.shortcutsDialog, hoverInfo: null })),
    showAbout: () => ctx.update('overlays', { aboutDialog: true, hoverInfo: null }),
    closeAbout: () => ctx.update('overlays', { aboutDialog: false, hoverInfo: null }),
    openContextMenu: (contextMenu: ContextMenu) => ctx.update('overlays', { contextMenu, hoverInfo: null }),
    closeContextMenu: () => ctx.update('overlays', (o) => (o.contextMenu ? { contextMenu: null, hoverInfo: null } : {})),
    cycleDialogFocus: (step: 1 | -1) => ctx.env.cycleDialogFocus?.(step),
  };
}

export type DialogOps = ReturnType<typeof dialogOps>;
