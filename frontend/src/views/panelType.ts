import type { Panel } from '../store/state';

export type PanelType = Panel['type'];

/** The task id the open panel shows, if it shows one. */
export function panelTaskId(panel: Panel): string | undefined {
  return panel.type === 'task' ? panel.id : undefined;
}
