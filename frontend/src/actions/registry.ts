// Every named user action, in one registry. Keys, native menu events and the context menu run
// actions by name through `performAction`; the shortcuts list is derived from the same records.
import type { Action, ActionContext } from './action';
import { createActions } from './createActions';
import { dialogActions } from './dialogActions';
import { csvActions } from './csvActions';
import { editActions } from './editActions';
import { helpActions } from './helpActions';
import { moveActions } from './moveActions';
import { pageActions } from './pageActions';
import { statusActions } from './statusActions';
import { timelineActions } from './timelineActions';
import { timeboxActions } from './timeboxActions';
import { viewActions } from './viewActions';
import { zoomActions } from './zoomActions';

export const allActions = [
  ...viewActions,
  ...createActions,
  ...editActions,
  ...statusActions,
  ...moveActions,
  ...zoomActions,
  ...timelineActions,
  ...pageActions,
  ...dialogActions,
  ...csvActions,
  ...helpActions,
  ...timeboxActions,
] as const;

export type ActionName = (typeof allActions)[number]['name'];

const byName = new Map<string, Action>(allActions.map((a) => [a.name, a]));

export function actionNamed(name: ActionName): Action<ActionName> {
  return byName.get(name)! as Action<ActionName>;
}

/** The action of that name, if the registry has one: the menu-event table names actions by plain text. */
export function findAction(name: string): Action<ActionName> | undefined {
  return byName.get(name) as Action<ActionName> | undefined;
}

function run(record: Action, ctx: ActionContext): boolean {
  if (record.enabled && !record.enabled(ctx.state)) return false;
  record.perform(ctx);
  return true;
}

/** Runs the action when it is enabled in the context's state; returns whether it ran. */
export function performAction(name: ActionName, ctx: ActionContext): boolean {
  return run(actionNamed(name), ctx);
}

/** The same for a name that may not be in the registry: such a name does nothing. */
export function performNamed(name: string, ctx: ActionContext): boolean {
  const record = findAction(name);
  return record !== undefined && run(record, ctx);
}
