// Where an arrow key moves the selection: the neighbouring sidebar entry, task and column; and
// what Escape dismisses.
import type { FocusFilter } from '../model/tables';
import type { SidebarEntry } from './sidebar';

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

export interface EscapeState {
  /** The dialog that holds the keyboard, if one is shown. */
  dialog: 'confirmation' | 'about' | 'shortcuts' | 'firstRun' | 'csvImport' | undefined;
  panelOpen: boolean;
  freeBlockSelected: boolean;
  searchFocused: boolean;
}

export type EscapeTarget = 'confirmation' | 'about' | 'shortcuts' | 'csvImport' | 'panel' | 'freeBlock' | 'search' | 'contextMenu' | 'none';

/**
 * The one thing Escape dismisses: the dialog that holds the keyboard (the first-run question is
 * only answered by its buttons), else the topmost of what is shown, the context menu last.
 */
export function escapeTarget(state: EscapeState): EscapeTarget {
  if (state.dialog === 'firstRun') return 'none';
  if (state.dialog) return state.dialog;
  if (state.panelOpen) return 'panel';
  if (state.freeBlockSelected) return 'freeBlock';
  if (state.searchFocused) return 'search';
  return 'contextMenu';
}
