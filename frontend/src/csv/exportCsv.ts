// The CSV file that export writes: one row per held task, in list order.
import type { Area, Project, Task } from '../model/types';
import { writeCsv } from './writeCsv';

export const exportHeaders = ['Title', 'Status', 'Project', 'Area', 'When', 'Deadline', 'Tags', 'Notes', 'Checklist'] as const;

/** A task's export row; a project or area the lists do not hold exports as an empty cell. */
export function exportRow(task: Task, projectsById: ReadonlyMap<string, Project>, areasById: ReadonlyMap<string, Area>): string[] {
  const project = projectsById.get(task.projectId);
  const area = project ? areasById.get(project.areaId) : undefined;
  return [
    task.title,
    task.status,
    project?.title ?? '',
    area?.title ?? '',
    task.when ?? '',
    task.deadline ?? '',
    task.tags.join('; '),
    task.notes ?? '',
    task.checklist.map((item) => `${item.done ? '[x]' : '[ ]'} ${item.text}`).join('; '),
  ];
}

/** The whole export text: the header row, then every task in the order given (the header alone for none). */
export function exportCsvText(lists: { tasks: readonly Task[]; projects: readonly Project[]; areas: readonly Area[] }): string {
  const projectsById = new Map(lists.projects.map((p) => [p.id, p]));
  const areasById = new Map(lists.areas.map((a) => [a.id, a]));
  return writeCsv(
    exportHeaders,
    lists.tasks.map((t) => exportRow(t, projectsById, areasById)),
  );
}

/** "quillmore-export-2026-03-07.csv" for the day of the export. */
export function exportFileName(day: string): string {
  return `quillmore-export-${day}.csv`;
}

export function exportedNotice(taskCount: number): string {
  return `Exported ${taskCount} tasks`;
}

/** The notice of a save that failed: nothing was exported, and why. */
export function exportFailedNotice(error: unknown): string {
  const reason = error instanceof Error ? error.message : String(error);
  return `Export failed: ${reason}`;
}
