// What an import of mapped rows creates, and what the store is sent to store it at once.
import type { ImportRecords } from '../api/calls';
import { seedState } from '../model/seed';
import type { Area, Project, Task } from '../model/types';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../model/types';
import { isDayText } from '../rules/days';
import { cellText, type ColumnMapping } from './columnMapping';
import { importedAreaColor, importedProjectColor, statusFromCell, tagsFromCell } from './importRules';

export interface CsvImportInput {
  rows: readonly (readonly string[])[];
  mapping: ColumnMapping;
  /** Where rows go while neither a project nor an area column is mapped. */
  targetProjectId: string;
  replaceExisting: boolean;
  /** The client copy before the import. */
  held: { areas: readonly Area[]; projects: readonly Project[]; tasks: readonly Task[] };
  newId: () => string;
}

export interface CsvImportPlan {
  kind: 'import';
  replaceExisting: boolean;
  /** The project that unassigned rows went to: the chosen target, or the Inbox when the target will not exist. */
  targetProjectId: string;
  /** The new tasks, in row order. */
  tasks: Task[];
  /** The client copy's lists once the import is applied (time blocks and tags are left as they are). */
  client: { areas: Area[]; projects: Project[]; tasks: Task[] };
  /** What the store is sent: the records to create and, in replace mode, the removal first. */
  records: ImportRecords;
  /** Labels to pass to `ensureTag`, in task order, each once. */
  tagLabels: string[];
  notice: string;
}

export type CsvImportResult = CsvImportPlan | { kind: 'nothing'; notice: string };

export const NO_TASKS_NOTICE = 'No tasks found to import';

/** Index of records by lower-cased title; a later record with the same title wins. */
function titleIndex<T extends { title: string }>(records: readonly T[]): Map<string, T> {
  return new Map(records.map((r) => [r.title.toLowerCase(), r]));
}

/**
 * The plan of an import. Replace mode starts from a fresh Inbox and deletes every held area first;
 * add mode starts from the held lists and creates only what they lack. A target project that will
 * not exist once the plan runs (in replace mode any but the Inbox; in add mode one no longer held)
 * gives way to the Inbox, so no task is sent to a missing project.
 */
export function planCsvImport(input: CsvImportInput): CsvImportResult {
  const { rows, mapping, replaceExisting, held, newId } = input;
  const areas: Area[] = replaceExisting ? seedState.areas.map((a) => ({ ...a })) : [...held.areas];
  const projects: Project[] = replaceExisting ? seedState.projects.map((p) => ({ ...p })) : [...held.projects];
  const areasByTitle = titleIndex(areas);
  const projectsByTitle = titleIndex(projects);
  const counters = new Map<string, number>();
  if (!replaceExisting) for (const t of held.tasks) counters.set(t.projectId, (counters.get(t.projectId) ?? 0) + 1);

  const fallbackProjectId = projects.find((p) => p.id === INBOX_PROJECT_ID)?.id ?? projects[0]?.id ?? INBOX_PROJECT_ID;
  const targetProjectId = projects.some((p) => p.id === input.targetProjectId) ? input.targetProjectId : fallbackProjectId;
  const readsPlace = mapping.project !== null || mapping.area !== null;

  const areaFor = (text: string): Area | undefined => {
    if (text === '') return areas[0];
    const known = areasByTitle.get(text.toLowerCase());
    if (known) return known;
    const area: Area = { id: newId(), title: text, color: importedAreaColor(areas.length), collapsed: false, sortOrder: areas.length };
    areas.push(area);
    areasByTitle.set(text.toLowerCase(), area);
    return area;
  };

  const projectIdFor = (row: readonly string[]): string => {
    if (!readsPlace) return targetProjectId;
    const area = areaFor(cellText(row, mapping, 'area').trim());
    const text = cellText(row, mapping, 'project').trim();
    if (text === '') return projects[0]?.id ?? INBOX_PROJECT_ID;
    const known = projectsByTitle.get(text.toLowerCase());
    if (known) return known.id;
    const project: Project = {
      id: newId(),
      areaId: area?.id ?? INBOX_AREA_ID,
      title: text,
      color: importedProjectColor(projects.length),
      sortOrder: projects.length,
      archived: false,
    };
    projects.push(project);
    projectsByTitle.set(text.toLowerCase(), project);
    return project.id;
  };

  const tasks: Task[] = [];
  for (const row of rows) {
    const title = cellText(row, mapping, 'title').trim();
    if (title === '') continue;
    const projectId = projectIdFor(row);
    const sortOrder = counters.get(projectId) ?? 0;
    counters.set(projectId, sortOrder + 1);
    const day = (field: 'when' | 'deadline') => {
      const text = cellText(row, mapping, field).trim();
      return isDayText(text) ? text : undefined;
    };
    const when = day('when');
    const deadline = day('deadline');
    const notes = cellText(row, mapping, 'notes').trim();
    tasks.push({
      id: newId(),
      projectId,
      title,
      status: statusFromCell(cellText(row, mapping, 'status')),
      ...(when !== undefined && { when }),
      ...(deadline !== undefined && { deadline }),
      tags: tagsFromCell(cellText(row, mapping, 'tags')),
      ...(notes !== '' && { notes }),
      checklist: [],
      sortOrder,
    });
  }
  if (tasks.length === 0) return { kind: 'nothing', notice: NO_TASKS_NOTICE };

  const heldAreaIds = new Set(held.areas.map((a) => a.id));
  const heldProjectIds = new Set(held.projects.map((p) => p.id));
  const newAreas = replaceExisting ? areas : areas.filter((a) => !heldAreaIds.has(a.id));
  const newProjects = replaceExisting ? projects : projects.filter((p) => !heldProjectIds.has(p.id));

  return {
    kind: 'import',
    replaceExisting,
    targetProjectId,
    tasks,
    client: { areas, projects, tasks: replaceExisting ? tasks : [...held.tasks, ...tasks] },
    records: { replaceExisting, areas: newAreas, projects: newProjects, tasks },
    tagLabels: [...new Set(tasks.flatMap((t) => t.tags))],
    notice: `Imported ${tasks.length} tasks${replaceExisting ? ' (replaced all data)' : ''}`,
  };
}

/** The notice after the store refused the import, which it then stored none of. */
export function importFailedNotice(replaceExisting: boolean, error: unknown): string {
  const reason = error instanceof Error ? error.message : String(error);
  const kept = replaceExisting ? 'nothing was replaced' : 'nothing was added';
  return `Import failed, ${kept}: ${reason}`;
}
