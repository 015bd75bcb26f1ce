// The native menu's events, each naming the action it runs. The listeners come with their own
// change; until then the table is empty.
import type { ActionName } from './registry';

export interface MenuEventBinding {
  /** The event name the shell sends, such as "menu-new-task". */
  event: string;
  action: ActionName;
}

export const menuEventTable: readonly MenuEventBinding[] = [];
