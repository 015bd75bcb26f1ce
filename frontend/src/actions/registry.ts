// Every named user action, in one registry. Keys, native menu events, the context menu and the
// page's buttons run actions by name through `performAction`; the shortcuts list shows their labels.
import type { Action, ActionContext } from './action';
import { createActions } from './createActions';
import { dialogActions } from './dialogActions';
import { csvActions } from './csvActions';
import { editActions } from './editActions';
import { helpActions } from './helpActions';
import { moveActions } from './moveActions';
import { pageActions } from './pageActions';
import { statusActionOf, statusActions } from './statusActions';
import { timelineActions } from './timelineActions';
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
] as const;

export type ActionName = (typeof allActions)[number]['name'];

/**
 * The actions the page's own controls run outside the context menu (the top bar, the view
 * switcher, the sidebar, the timeline's zoom, the task panel's status choice). A view's control
 * can run only these, so an action that no key, menu event, context-menu item or control reaches
 * is seen from this list alone.
 */
export const controlActions = [
  'openProductSite',
  'toggleSettings',
  'showTaskView',
  'showTimelineView',
  'showTimeboxView',
  'newArea',
  'timelineZoomIn',
  'timelineZoomOut',
  ...Object.values(statusActionOf),
] as const satisfies readonly ActionName[];

export type ControlActionName = (typeof controlActions)[number];

const byName = new Map<string, Action>(allActions.map((a) => [a.name, a]));

export function actionNamed(name: ActionName): Action<ActionName> {
  return byName.get(name)! as Action<ActionName>;
}

/** Runs the action when it is enabled in the context's state and target; returns whether it ran. */
export function performAction(name: ActionName, ctx: ActionContext): boolean {
  const record = actionNamed(name);
  if (record.enabled && !record.enabled(ctx.state, ctx.target)) return false;
  record.perform(ctx);
  return true;
}
