// The task context menu's items, each naming the action it runs. The menu comes with its own
// change; until then the table is empty.
import type { ActionName } from './registry';

export interface ContextMenuItem {
  action: ActionName;
}

export const contextMenuItems: readonly ContextMenuItem[] = [];
