// What the timebox cards and task blocks show, apart from React: their meta lines and classes.
import { colorOf } from '../../model/tables';
import { INBOX_PROJECT_ID, type Project, type Task, type TimeBlock } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { HoverProps } from '../hover';
import { isOverdue, shortDate, slotLabel } from '../../rules/days';
import { isOpen } from '../../rules/focus';

export type TimeboxMeta =
  | { kind: 'project'; text: string; color: string }
  | { kind: 'when'; text: string }
  | { kind: 'due'; text: string; overdue: boolean }
  | { kind: 'checklist'; text: string };

/** The colour of a task's project, slate when the project is not held. */
export function projectColor(project: Project | undefined): string {
  return colorOf(project?.color);
}

/** "9:00 AM – 10:00 AM". */
export function slotRange(block: Pick<TimeBlock, 'startSlot' | 'endSlot'>): string {
  return `${slotLabel(block.startSlot)} – ${slotLabel(block.endSlot)}`;
}

/**
 * The meta line of a list card (`card`: an overdue deadline reads "Overdue · <date>") or of a task block
 * ("Due <date>" either way), in its fixed order, each part only when the toggles allow it.
 */
export function timeboxMeta(task: Task, project: Project | undefined, display: DisplayToggles, today: string, card: boolean): TimeboxMeta[] {
  const items: TimeboxMeta[] = [];
  if (project && project.id !== INBOX_PROJECT_ID) items.push({ kind: 'project', text: project.title, color: colorOf(project.color) });
  if (display.showWhenDate && task.when) items.push({ kind: 'when', text: task.when === 'Today' ? 'Today' : shortDate(task.when, today) });
  if (display.showDueDate && task.deadline) {
    const overdue = task.status !== 'completed' && isOverdue(task.deadline, today);
    const date = shortDate(task.deadline, today);
    items.push({ kind: 'due', overdue, text: overdue && card ? `Overdue · ${date}` : `Due ${date}` });
  }
  if (display.showChecklist && task.checklist.length > 0) {
    items.push({ kind: 'checklist', text: `${task.checklist.filter((i) => i.done).length}/${task.checklist.length}` });
  }
  return items;
}

/** Whether a task's hover text speaks of its deadline as overdue. */
export function hoverOverdue(task: Task, today: string): boolean {
  return isOpen(task) && isOverdue(task.deadline, today);
}

export function classes(...names: (string | false | undefined)[]): string {
  return names.filter(Boolean).join(' ');
}

/** Task blocks lower than this show no meta line. */
export const META_MIN_HEIGHT = 60;

/** Clears the hover-help pane, as leaving any element with hover help does. */
export function clearHover(hoverProps: HoverProps): void {
  hoverProps('', '').onMouseLeave();
}

/** A click handler that keeps the click from the block around it. */
export function ownClick(action: () => void) {
  return (event: { stopPropagation(): void }) => {
    event.stopPropagation();
    action();
  };
}
