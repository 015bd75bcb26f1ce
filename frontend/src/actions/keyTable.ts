// The ordered key table: the first row whose test holds runs its action. The keyboard comes
// with its own change; until then the table is empty and no key does anything.
import type { ActionName } from './registry';

export interface KeyBinding {
  /** True when the key event is this row's. */
  matches(event: KeyboardEvent): boolean;
  action: ActionName;
}

export const keyTable: readonly KeyBinding[] = [];
