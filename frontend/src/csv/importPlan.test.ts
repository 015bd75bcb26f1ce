import { describe, expect, it } from 'vitest';
import type { Area, Project, Task } from '../model/types';
import { seedState } from '../model/seed';
import { guessColumnMapping, unmappedColumns, type ColumnMapping } from './columnMapping';
import { importFailedNotice, planCsvImport, type CsvImportInput, type CsvImportPlan } from './importPlan';

const inboxArea = seedState.areas[0]!;
const inboxProject = seedState.projects[0]!;
const work: Area = { id: 'area-work', title: 'Work', color: 'cobalt', collapsed: false, sortOrder: 1 };
const tasksProject: Project = { id: 'p-tasks', areaId: 'area-work', title: 'Tasks', color: 'cobalt', sortOrder: 1, archived: false };
const heldTask = (id: string, projectId: string): Task => ({ id, projectId, title: id, status: 'open', tags: [], checklist: [], sortOrder: 0 });
const held = {
  areas: [inboxArea, work],
  projects: [inboxProject, tasksProject],
  tasks: [heldTask('t1', 'p-tasks'), heldTask('t2', 'p-tasks'), heldTask('t3', 'project-inbox')],
};

function plan(rows: string[][], mapping: Partial<ColumnMapping>, options: Partial<CsvImportInput> = {}) {
  let n = 0;
  return planCsvImport({
    rows,
    mapping: { ...unmappedColumns(), ...mapping },
    targetProjectId: 'project-inbox',
    replaceExisting: false,
    held,
    newId: () => `id-${++n}`,
    ...options,
  });
}

function planned(...args: Parameters<typeof plan>): CsvImportPlan {
  const result = plan(...args);
  if (result.kind !== 'import') throw new Error(`expected an import, got "${result.notice}"`);
  return result;
}

// Title, Status, When, Deadline, Tags, Notes, Project, Area
const full: Partial<ColumnMapping> = { title: 0, status: 1, when: 2, deadline: 3, tags: 4, notes: 5, project: 6, area: 7 };

describe('planCsvImport: rows to tasks', () => {
  it('reads every mapped cell by its rule and leaves absent members out', () => {
    const { tasks } = planned(
      [
        ['  Write report ', ' Done ', '2026-03-07', ' 2026-03-09 ', 'work; Home,', ' first line\nsecond ', '', ''],
        ['Call Bob', 'P2', 'Today', 'next week', '', '   ', '', ''],
      ],
      { title: 0, status: 1, when: 2, deadline: 3, tags: 4, notes: 5 },
    );
    expect(tasks).toStrictEqual([
      {
        id: 'id-1',
        projectId: 'project-inbox',
        title: 'Write report',
        status: 'completed',
        when: '2026-03-07',
        deadline: '2026-03-09',
        tags: ['work', 'Home'],
        notes: 'first line\nsecond',
        checklist: [],
        sortOrder: 1,
      },
      { id: 'id-2', projectId: 'project-inbox', title: 'Call Bob', status: 'open', tags: [], checklist: [], sortOrder: 2 },
    ]);
  });

  it('skips rows whose title is blank or missing, and reports when none is left', () => {
    const result = plan([['', 'x'], ['  ', 'y'], [], ['Keep', 'z']], { title: 0, notes: 1 });
    expect(result.kind === 'import' && result.tasks.map((t) => t.title)).toEqual(['Keep']);
    expect(plan([[' '], []], { title: 0 })).toEqual({ kind: 'nothing', notice: 'No tasks found to import' });
    expect(plan([['Task']], {})).toEqual({ kind: 'nothing', notice: 'No tasks found to import' });
  });

  it('numbers tasks after those each project already holds', () => {
    const { tasks } = planned(
      [
        ['a', 'Tasks'],
        ['b', 'Inbox'],
        ['c', 'tasks'],
        ['d', 'New'],
        ['e', 'new'],
      ],
      { title: 0, project: 1 },
    );
    expect(tasks.map((t) => [t.title, t.projectId, t.sortOrder])).toEqual([
      ['a', 'p-tasks', 2],
      ['b', 'project-inbox', 1],
      ['c', 'p-tasks', 3],
      ['d', 'id-4', 0],
      ['e', 'id-4', 1],
    ]);
  });

  it('reads a "Priority" column through the status rule', () => {
    const mapping = guessColumnMapping(['Title', 'Priority']);
    expect(
      planned(
        [
          ['a', 'P1'],
          ['b', '1'],
          ['c', 'P2'],
        ],
        mapping,
      ).tasks.map((t) => t.status),
    ).toEqual(['in_progress', 'completed', 'open']);
  });

  it('offers each new tag label once, in task order', () => {
    const { tagLabels } = planned(
      [
        ['a', '', '', '', 'x; y'],
        ['b', '', '', '', 'y, z; X'],
      ],
      full,
    );
    expect(tagLabels).toEqual(['x', 'y', 'z', 'X']);
  });
});

describe('planCsvImport: areas and projects', () => {
  it('finds known areas and projects by title in any letter case, and creates each unknown one once', () => {
    const result = planned(
      [
        ['a', '', '', '', '', '', 'tasks', ''],
        ['b', '', '', '', '', '', 'Errands', 'Home'],
        ['c', '', '', '', '', '', 'errands', 'HOME'],
        ['d', '', '', '', '', '', 'Garden', 'work'],
      ],
      full,
    );
    const home: Area = { id: 'id-2', title: 'Home', color: 'violet', collapsed: false, sortOrder: 2 };
    expect(result.client.areas).toEqual([inboxArea, work, home]);
    expect(result.client.projects).toEqual([
      inboxProject,
      tasksProject,
      { id: 'id-3', areaId: 'id-2', title: 'Errands', color: 'cobalt', sortOrder: 2, archived: false },
      { id: 'id-6', areaId: 'area-work', title: 'Garden', color: 'violet', sortOrder: 3, archived: false },
    ]);
    expect(result.tasks.map((t) => t.projectId)).toEqual(['p-tasks', 'id-3', 'id-3', 'id-6']);
  });

  it('puts rows with an empty project in the first project and new projects without an area in the first area', () => {
    const { tasks, client } = planned(
      [
        ['a', '', 'Solo'],
        ['b', '', ''],
      ],
      { title: 0, area: 1, project: 2 },
    );
    expect(tasks.map((t) => t.projectId)).toEqual(['id-1', 'project-inbox']);
    expect(client.projects.at(-1)?.areaId).toBe('area-inbox');
  });

  it('creates an area named by an area column alone but keeps its tasks in the first project', () => {
    const { tasks, client } = planned([['a', 'Hobbies']], { title: 0, area: 1 });
    expect(client.areas.map((a) => a.title)).toEqual(['Inbox', 'Work', 'Hobbies']);
    expect(tasks[0]?.projectId).toBe('project-inbox');
  });

  it('rotates the colours of new areas and projects from the size of the working lists', () => {
    const rows = ['A', 'B', 'C', 'D', 'E', 'F'].map((x) => [`t${x}`, `P${x}`, `A${x}`]);
    const { client } = planned(rows, { title: 0, project: 1, area: 2 });
    // Two of each are held, so the rotation starts at its third entry.
    expect(client.areas.slice(2).map((a) => a.color)).toEqual(['violet', 'cobalt', 'emerald', 'slate', 'amber', 'teal']);
    expect(client.projects.slice(2).map((p) => p.color)).toEqual(['cobalt', 'violet', 'emerald', 'slate', 'amber', 'teal']);
  });
});

describe('planCsvImport: add mode', () => {
  it('creates only the records the client copy lacks, areas then projects then tasks', () => {
    const result = planned(
      [
        ['a', '', '', '', '', '', 'Errands', 'Home'],
        ['b', '', '', '', '', '', 'Tasks', 'Work'],
      ],
      full,
    );
    expect(result.records.replaceExisting).toBe(false);
    expect(result.records.areas.map((a) => a.title)).toEqual(['Home']);
    expect(result.records.projects.map((p) => p.title)).toEqual(['Errands']);
    expect(result.records.tasks).toEqual(result.tasks);
    expect(result.client.tasks).toEqual([...held.tasks, ...result.tasks]);
    expect(result.notice).toBe('Imported 2 tasks');
  });

  it('sends rows to the chosen target, or to the Inbox when that project is no longer held', () => {
    expect(planned([['a']], { title: 0 }, { targetProjectId: 'p-tasks' }).tasks[0]?.projectId).toBe('p-tasks');
    const gone = planned([['a']], { title: 0 }, { targetProjectId: 'p-deleted' });
    expect([gone.targetProjectId, gone.tasks[0]?.projectId]).toEqual(['project-inbox', 'project-inbox']);
  });
});

describe('planCsvImport: replace mode', () => {
  const replace = { replaceExisting: true, targetProjectId: 'p-tasks' };

  it('replaces every held area with a fresh Inbox, the named records and the tasks', () => {
    const result = planned(
      [
        ['a', '', '', '', '', '', 'Tasks', 'Work'],
        ['b', '', '', '', '', '', 'Inbox', ''],
      ],
      full,
      replace,
    );
    expect(result.records).toEqual({ replaceExisting: true, areas: result.client.areas, projects: result.client.projects, tasks: result.tasks });
    // The held "Work" and "Tasks" are gone after the deletes: the file's names make new records.
    expect(result.client.areas).toEqual([inboxArea, { id: 'id-1', title: 'Work', color: 'teal', collapsed: false, sortOrder: 1 }]);
    expect(result.client.projects.map((p) => [p.id, p.areaId, p.title])).toEqual([
      ['project-inbox', 'area-inbox', 'Inbox'],
      ['id-2', 'id-1', 'Tasks'],
    ]);
    expect(result.tasks.map((t) => [t.projectId, t.sortOrder])).toEqual([
      ['id-2', 0],
      ['project-inbox', 0],
    ]);
    expect(result.client.tasks).toEqual(result.tasks);
    expect(result.notice).toBe('Imported 2 tasks (replaced all data)');
  });

  it('sends rows bound for a held target project to the fresh Inbox and says so', () => {
    const result = planned([['a'], ['b']], { title: 0 }, replace);
    expect(result.targetProjectId).toBe('project-inbox');
    expect(result.tasks.map((t) => [t.projectId, t.sortOrder])).toEqual([
      ['project-inbox', 0],
      ['project-inbox', 1],
    ]);
  });

  it('never sends a task to a project that the plan does not create', () => {
    const mappings: Partial<ColumnMapping>[] = [{ title: 0 }, { title: 0, project: 1 }, { title: 0, area: 2 }, { title: 0, project: 1, area: 2 }];
    for (const mapping of mappings) {
      const result = planned(
        [
          ['a', 'Tasks', 'Work'],
          ['b', '', ''],
          ['c', 'New', 'Work'],
        ],
        mapping,
        replace,
      );
      const created = new Set(result.records.projects.map((p) => p.id));
      for (const task of result.tasks) expect(created, JSON.stringify(mapping)).toContain(task.projectId);
    }
  });
});

describe('importFailedNotice', () => {
  it('says that nothing was stored and why', () => {
    expect(importFailedNotice(true, new Error('disk full'))).toBe('Import failed, nothing was replaced: disk full');
    expect(importFailedNotice(false, 'task "a": its project does not exist')).toBe(
      'Import failed, nothing was added: task "a": its project does not exist',
    );
  });
});
