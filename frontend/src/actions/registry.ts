// Every named user action, in one registry. Keys, native menu events and the context menu run
// actions by name through `performAction`; the shortcuts list is derived from the same records.
import type { Action, ActionContext } from './action';
import { createActions } from './createActions';
import { editActions } from './editActions';
import { pageActions } from './pageActions';
import { statusActions } from './statusActions';
import { timeboxActions } from './timeboxActions';
import { viewActions } from './viewActions';
import { zoomActions } from './zoomActions';

export const allActions = [
  ...viewActions,
  ...createActions,
  ...editActions,
  ...statusActions,
  ...zoomActions,
  ...pageActions,
  ...timeboxActions,
] as const;

export type ActionName = (typeof allActions)[number]['name'];

const byName = new Map<string, Action>(allActions.map((a) => [a.name, a]));

export function actionNamed(name: ActionName): Action<ActionName> {
  return byName.get(name)! as Action<ActionName>;
}

/** Runs the action when it is enabled in the context's state; returns whether it ran. */
export function performAction(name: ActionName, ctx: ActionContext): boolean {
  const record = actionNamed(name);
  if (record.enabled && !record.enabled(ctx.state)) return false;
  record.perform(ctx);
  return true;
}
