// Where a key moves the selection or a task: the next view, the neighbouring sidebar entry, task
// and column, the timeline nudge, the zoom steps and what Escape dismisses.
import type { Task, TaskPatch } from '../model/types';
import type { View } from '../prefs/prefs';
import { addDays, isDayText } from './days';
import type { FocusFilter } from './focus';
import type { SidebarEntry } from './lists';

/** The view Tab switches to; a hidden view is passed over, and the Task View is never hidden. */
export function nextView(view: View, hidden: { hideTimelineView: boolean; hideTimeboxView: boolean }): View {
  if (view === 'task') {
    if (!hidden.hideTimelineView) return 'timeline';
    return hidden.hideTimeboxView ? 'task' : 'timebox';
  }
  if (view === 'timeline') return hidden.hideTimeboxView ? 'task' : 'timebox';
  return 'task';
}

export interface SidebarSelection {
  focus: FocusFilter;
  tag: string | undefined;
  areaId: string | undefined;
  projectId: string | undefined;
}

function isCurrent(entry: SidebarEntry, sel: SidebarSelection): boolean {
  switch (entry.kind) {
    case 'filter':
      return entry.filter === sel.focus && !sel.projectId && !sel.areaId && !sel.tag;
    case 'tag':
      return entry.label === sel.tag;
    case 'area':
      return entry.id === sel.areaId;
    case 'project':
      return entry.id === sel.projectId;
  }
}

/**
 * The sidebar entry an arrow key selects: the first entry when none is current (whatever the
 * direction), else the neighbour, held within the list. Nothing for an empty list.
 */
export function sidebarStep(list: readonly SidebarEntry[], sel: SidebarSelection, step: 1 | -1): SidebarEntry | undefined {
  if (list.length === 0) return undefined;
  const current = list.findIndex((entry) => isCurrent(entry, sel));
  if (current < 0) return list[0];
  return list[Math.min(list.length - 1, Math.max(0, current + step))];
}

/** The task above or below `id` within its own list; nothing beyond the ends or when absent. */
export function neighbourInList(ids: readonly string[], id: string, step: 1 | -1): string | undefined {
  const at = ids.indexOf(id);
  if (at < 0) return undefined;
  return ids[at + step];
}

/** The task above or below `id` within the column that holds it. */
export function neighbourInColumns(columns: readonly (readonly string[])[], id: string, step: 1 | -1): string | undefined {
  for (const column of columns) {
    if (column.includes(id)) return neighbourInList(column, id, step);
  }
  return undefined;
}

/**
 * The task at the same position in the next non-empty column to the left or right (its last task
 * when that column is shorter); nothing at the edge or when `id` is in no column.
 */
export function taskInNeighbourColumn(columns: readonly (readonly string[])[], id: string, step: 1 | -1): string | undefined {
  const from = columns.findIndex((column) => column.includes(id));
  if (from < 0) return undefined;
  const position = columns[from]!.indexOf(id);
  for (let c = from + step; c >= 0 && c < columns.length; c += step) {
    const column = columns[c]!;
    if (column.length === 0) continue;
    return column[Math.min(position, column.length - 1)];
  }
  return undefined;
}

/**
 * The change that moves a task by `days` on the timeline: its when day and its deadline move
 * together. "Today", "Someday" and any other text that is not a day stay as they are, so a task
 * with neither date a day gets no change at all (undefined).
 */
export function nudgePatch(task: Pick<Task, 'when' | 'deadline'>, days: number): TaskPatch | undefined {
  const patch: TaskPatch = {};
  if (task.when && isDayText(task.when)) patch.when = addDays(task.when, days);
  if (task.deadline && isDayText(task.deadline)) patch.deadline = addDays(task.deadline, days);
  return Object.keys(patch).length > 0 ? patch : undefined;
}

export const MIN_SCALE = 0.8;
export const MAX_SCALE = 1.5;

/**
 * The interface scale one zoom step away, held within 0.8 to 1.5 and rounded to the step's
 * decimals (the page's keys step by 0.1, the native menu by 0.05), so repeated steps do not
 * collect floating-point dust.
 */
export function steppedScale(scale: number, delta: number, decimals: 1 | 2): number {
  const factor = 10 ** decimals;
  const next = Math.round((scale + delta) * factor) / factor;
  return Math.min(MAX_SCALE, Math.max(MIN_SCALE, next));
}

export interface EscapeState {
  aboutOpen: boolean;
  shortcutsOpen: boolean;
  panelOpen: boolean;
  freeBlockSelected: boolean;
  searchFocused: boolean;
}

export type EscapeTarget = 'about' | 'shortcuts' | 'panel' | 'freeBlock' | 'search' | 'contextMenu';

/** The one thing Escape dismisses: the topmost of what is shown, the context menu last. */
export function escapeTarget(state: EscapeState): EscapeTarget {
  if (state.aboutOpen) return 'about';
  if (state.shortcutsOpen) return 'shortcuts';
  if (state.panelOpen) return 'panel';
  if (state.freeBlockSelected) return 'freeBlock';
  if (state.searchFocused) return 'search';
  return 'contextMenu';
}
