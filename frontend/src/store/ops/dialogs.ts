import type { OpsContext } from '../context';
import type { ContextMenu } from '../state';

/**
 * The About and shortcuts dialogs and the task context menu: each is shown while its state is
 * set. Opening or closing one clears the hover text, whose control the pointer left unseen.
 */
export function dialogOps(ctx: Pick<OpsContext, 'update' | 'env'>) {
  return {
    toggleShortcuts: () => ctx.update('shown', (o) => ({ shortcutsDialog: !o.shortcutsDialog, hoverInfo: null })),
    showAbout: () => ctx.update('shown', { aboutDialog: true, hoverInfo: null }),
    closeAbout: () => ctx.update('shown', { aboutDialog: false, hoverInfo: null }),
    openContextMenu: (contextMenu: ContextMenu) => ctx.update('shown', { contextMenu, hoverInfo: null }),
    closeContextMenu: () => ctx.update('shown', (o) => (o.contextMenu ? { contextMenu: null, hoverInfo: null } : {})),
    cycleDialogFocus: (step: 1 | -1) => ctx.env.cycleDialogFocus?.(step),
  };
}

export type DialogOps = ReturnType<typeof dialogOps>;
