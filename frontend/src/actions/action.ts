import type { Operations } from '../store/operations';
import type { PageState } from '../store/state';

/** What an action runs with: the operations, the state at the moment it runs, and where the page runs. */
export interface ActionContext {
  ops: Operations;
  state: PageState;
  desktop: boolean;
}

/**
 * One thing a user can do, by name. Keys, native menu events and the context menu point at
 * actions by name; the shortcuts list shows their labels and keys.
 */
export interface Action<N extends string = string> {
  name: N;
  /** The text shown for it: in the shortcuts list, and later in menus. */
  label: string;
  /** The keys as the shortcuts list shows them; what a key press does is the key table's. */
  keys?: readonly string[];
  /** False when the action has nothing to act on; it is then not performed. Always enabled without it. */
  enabled?(state: PageState): boolean;
  perform(ctx: ActionContext): void;
}

/** Keeps the literal name, so the registry knows every action name as a type. */
export const action = <const N extends string>(record: Action<N>): Action<N> => record;
