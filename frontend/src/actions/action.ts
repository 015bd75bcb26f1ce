import { selectOpenTaskId } from '../store/derived';
import type { Operations } from '../store/operations';
import type { PageState } from '../store/state';

/** What an action is aimed at when its input names it, as the context menu does: a task, and a project to move it to. */
export interface ActionTarget {
  taskId: string;
  projectId?: string;
}

/** What an action runs with: the operations, the state at the moment it runs, and where the page runs. */
export interface ActionContext {
  ops: Operations;
  state: PageState;
  desktop: boolean;
  /** The task the input aims at; without it a task action acts on the task the panel shows. */
  target?: ActionTarget;
}

/**
 * One thing a user can do, by name. Keys, native menu events, the context menu and the page's
 * buttons point at actions by name; the shortcuts list shows their labels beside the key table's keys.
 */
export interface Action<N extends string = string> {
  name: N;
  /** The text shown for it in the shortcuts list. */
  label: string;
  /** False when the action has nothing to act on; it is then not performed. Always enabled without it. */
  enabled?(state: PageState, target?: ActionTarget): boolean;
  perform(ctx: ActionContext): void;
}

/** Keeps the literal name, so the registry knows every action name as a type. */
export const action = <const N extends string>(record: Action<N>): Action<N> => record;

/** The task an action acts on: the one its input aims at, else the one the panel shows. */
export function targetTaskId({ state, target }: Pick<ActionContext, 'state' | 'target'>): string | undefined {
  return target?.taskId ?? selectOpenTaskId(state);
}
