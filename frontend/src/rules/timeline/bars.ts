// What a task's bar on the day grid is: its columns, its classes, its colours and its meta line.
import type { Project, Task } from '../../model/types';
import { colorOf } from '../../model/tables';
import type { DisplayToggles } from '../../prefs/prefs';
import { shortDate } from '../days';
import { isOpen } from '../focus';
import { validDay, effectiveStartDay } from './dayRange';
import { gridColumnOf } from './grid';

/** Grid column lines of a bar: `start` inclusive, `end` exclusive. */
export interface Span {
  start: number;
  end: number;
}

/**
 * The bar's columns: from the earlier of the task's start day and deadline to the later one,
 * whatever their order; a single date found in the day list gives a one-day bar, none no bar.
 */
export function barSpan(task: Pick<Task, 'when' | 'deadline'>, indexOf: ReadonlyMap<string, number>, today: string): Span | undefined {
  const start = effectiveStartDay(task, today);
  const deadline = validDay(task.deadline);
  const a = indexOf.get(start ?? deadline ?? '');
  const b = indexOf.get(deadline ?? start ?? '');
  if (a === undefined && b === undefined) return undefined;
  const first = Math.min(a ?? Infinity, b ?? Infinity);
  const last = Math.max(a ?? -Infinity, b ?? -Infinity);
  return { start: gridColumnOf(first), end: gridColumnOf(last) + 1 };
}

export const spanDays = (span: Span) => span.end - span.start;

export type WidthClass = 'tl-block-tiny' | 'tl-block-narrow' | 'tl-block-medium';

/** The class that makes the stylesheet hide what a short bar has no room for. */
export function widthClass(days: number): WidthClass | undefined {
  if (days <= 1) return 'tl-block-tiny';
  if (days === 2) return 'tl-block-narrow';
  if (days === 3) return 'tl-block-medium';
  return undefined;
}

export interface BarState {
  /** The task's panel is open. */
  selected: boolean;
  /** A mini bar in a collapsed project's header row. */
  collapsed?: boolean;
  /** A vertical drag holds it. */
  dragging?: boolean;
  /** Days covered, for the width class; mini bars take none. */
  days?: number;
}

export function barClassName(task: Pick<Task, 'status'>, state: BarState): string {
  const classes = ['tl-block'];
  if (state.collapsed) classes.push('tl-block-collapsed');
  if (task.status === 'completed') classes.push('tl-block-done');
  if (state.selected) classes.push('task-selected');
  if (state.dragging) classes.push('task-dragging');
  const width = state.collapsed || state.days === undefined ? undefined : widthClass(state.days);
  if (width) classes.push(width);
  return classes.join(' ');
}

const UNKNOWN_PROJECT_COLOR = '#666';

/** The project's colour as border, mixed at 30 % into the card colour as background. */
export function barColors(project: Pick<Project, 'color'> | undefined): { background: string; borderColor: string } {
  if (!project) return { background: UNKNOWN_PROJECT_COLOR, borderColor: UNKNOWN_PROJECT_COLOR };
  const color = colorOf(project.color);
  return { background: `color-mix(in srgb, ${color} 30%, var(--bg-card))`, borderColor: color };
}

/** Open, with a deadline that is a day before today. */
export function isBarOverdue(task: Pick<Task, 'status' | 'deadline'>, today: string): boolean {
  const deadline = validDay(task.deadline);
  return isOpen(task) && deadline !== undefined && deadline < today;
}

export const SHOWN_BAR_TAGS = 2;

export type BarMetaItem =
  | { kind: 'overdue' }
  | { kind: 'tag'; label: string }
  | { kind: 'more-tags'; count: number }
  | { kind: 'due'; text: string }
  | { kind: 'when'; text: string }
  | { kind: 'checklist'; done: number; total: number; expanded: boolean };

/** The meta line's parts in their fixed order; the line is drawn only when there is one. */
export function barMeta(task: Task, display: DisplayToggles, today: string, expanded: boolean): BarMetaItem[] {
  const items: BarMetaItem[] = [];
  const overdue = isBarOverdue(task, today);
  if (display.showStatusLabel && overdue) items.push({ kind: 'overdue' });
  if (display.showTags) {
    for (const label of task.tags.slice(0, SHOWN_BAR_TAGS)) items.push({ kind: 'tag', label });
    if (task.tags.length > SHOWN_BAR_TAGS) items.push({ kind: 'more-tags', count: task.tags.length - SHOWN_BAR_TAGS });
  }
  if (display.showDueDate && task.deadline) {
    items.push({ kind: 'due', text: `${overdue ? 'Overdue' : 'Due'} ${shortDate(task.deadline, today)}` });
  }
  if (display.showWhenDate && task.when) {
    items.push({ kind: 'when', text: `When ${task.when === 'Today' ? 'Today' : shortDate(task.when, today)}` });
  }
  if (display.showChecklist && task.checklist.length > 0) {
    const done = task.checklist.filter((item) => item.done).length;
    items.push({ kind: 'checklist', done, total: task.checklist.length, expanded });
  }
  return items;
}

/** The marks before the title: the status mark and the notes mark, each by its display option. */
export function barMarks(task: Pick<Task, 'status' | 'notes'>, display: DisplayToggles): { active: boolean; paused: boolean; notes: boolean } {
  return {
    active: display.showStatusLabel && task.status === 'in_progress',
    paused: display.showStatusLabel && task.status === 'paused',
    notes: display.showNotesIndicator && !!task.notes,
  };
}

/** The checklist counter's text: the arrow, then done and total. */
export function checklistCounter(item: { done: number; total: number; expanded: boolean }): { arrow: string; text: string } {
  return { arrow: item.expanded ? '▼' : '▶', text: `${item.done}/${item.total}` };
}

/** Hover help of the checklist counter. */
export function checklistHover(item: { done: number; total: number; expanded: boolean }): { title: string; body: string } {
  return { title: 'Checklist', body: `${item.done}/${item.total} items. Click to ${item.expanded ? 'collapse' : 'expand'}.` };
}

/** The tasks of a collapsed project that have a bar, each with its columns, for its header row. */
export function collapsedBars(tasks: readonly Task[], indexOf: ReadonlyMap<string, number>, today: string): { task: Task; span: Span }[] {
  const bars: { task: Task; span: Span }[] = [];
  for (const task of tasks) {
    const span = barSpan(task, indexOf, today);
    if (span) bars.push({ task, span });
  }
  return bars;
}
