// What a task card shows, apart from React: the texts of its meta line and its classes.
import type { Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { isOverdue, shortDate } from '../../rules/days';
import { isOpen } from '../../rules/focus';

export const SHOWN_TAGS = 2;

export function isTaskOverdue(task: Task, today: string): boolean {
  return isOpen(task) && isOverdue(task.deadline, today);
}

export type MetaItem =
  | { kind: 'when'; text: string }
  | { kind: 'due'; text: string; overdue: boolean }
  | { kind: 'done' }
  | { kind: 'checklist'; done: number; total: number };

/** The meta line, in its fixed order, each item only when the display options and the task allow it. */
export function cardMeta(task: Task, display: DisplayToggles, today: string): MetaItem[] {
  const items: MetaItem[] = [];
  const completed = task.status === 'completed';
  if (display.showWhenDate && task.when) {
    items.push({ kind: 'when', text: task.when === 'Today' ? 'Today' : shortDate(task.when, today) });
  }
  if (display.showDueDate && task.deadline) {
    if (isTaskOverdue(task, today)) items.push({ kind: 'due', overdue: true, text: `Overdue · Due ${shortDate(task.deadline, today)}` });
    else if (!completed) items.push({ kind: 'due', overdue: false, text: `Due ${shortDate(task.deadline, today)}` });
  }
  if (display.showStatusLabel && completed) items.push({ kind: 'done' });
  if (display.showChecklist && task.checklist.length > 0) {
    items.push({ kind: 'checklist', done: task.checklist.filter((i) => i.done).length, total: task.checklist.length });
  }
  return items;
}

export function cardClassName(task: Task, selected: boolean, expanded: boolean): string {
  const classes = ['task-card'];
  if (task.status === 'completed') classes.push('task-completed');
  else if (task.status === 'in_progress') classes.push('task-active');
  else if (task.status === 'paused') classes.push('task-paused');
  if (selected) classes.push('task-selected');
  if (expanded) classes.push('card-expanded');
  return classes.join(' ');
}

/** The tag badges: the first two, and how many more follow. */
export function cardTags(task: Task): { shown: string[]; more: number } {
  return { shown: task.tags.slice(0, SHOWN_TAGS), more: Math.max(0, task.tags.length - SHOWN_TAGS) };
}
