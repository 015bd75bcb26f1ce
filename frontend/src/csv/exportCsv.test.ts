import { describe, expect, it } from 'vitest';
import type { Area, Project, Task } from '../model/types';
import { guessColumnMapping } from './columnMapping';
import { exportCsvText, exportFileName, exportedNotice } from './exportCsv';
import { planCsvImport } from './importPlan';
import { parseCsv } from './parseCsv';

const areas: Area[] = [
  { id: 'area-inbox', title: 'Inbox', color: 'slate', collapsed: false, sortOrder: 0 },
  { id: 'a-home', title: 'Home', color: 'teal', collapsed: false, sortOrder: 1 },
];
const projects: Project[] = [
  { id: 'project-inbox', areaId: 'area-inbox', title: 'Inbox', color: 'slate', sortOrder: 0, archived: false },
  { id: 'p-house', areaId: 'a-home', title: 'House, garden', color: 'teal', sortOrder: 1, archived: false },
  { id: 'p-lost', areaId: 'a-gone', title: 'Orphan', color: 'teal', sortOrder: 2, archived: false },
];
const base = { status: 'open' as const, tags: [], checklist: [], sortOrder: 0 };
const tasks: Task[] = [
  {
    ...base,
    id: 't1',
    projectId: 'p-house',
    title: 'Fix "the" fence',
    status: 'in_progress',
    when: '2026-03-07',
    deadline: '2026-03-09',
    tags: ['home', 'urgent'],
    notes: 'wood\nnails',
    checklist: [
      { id: 'c1', text: 'buy', done: true },
      { id: 'c2', text: 'paint', done: false },
    ],
  },
  { ...base, id: 't2', projectId: 'project-inbox', title: 'Call', when: 'Today' },
  { ...base, id: 't3', projectId: 'p-lost', title: 'Lost area', status: 'completed' },
  { ...base, id: 't4', projectId: 'p-gone', title: 'Lost project', status: 'paused' },
];

describe('exportCsvText', () => {
  it('writes the header row and one row per task in list order', () => {
    expect(exportCsvText({ tasks, projects, areas }).split('\n')).toEqual([
      'Title,Status,Project,Area,When,Deadline,Tags,Notes,Checklist',
      '"Fix ""the"" fence",in_progress,"House, garden",Home,2026-03-07,2026-03-09,home; urgent,"wood',
      'nails",[x] buy; [ ] paint',
      'Call,open,Inbox,Inbox,Today,,,,',
      'Lost area,completed,Orphan,,,,,,',
      'Lost project,paused,,,,,,,',
    ]);
  });

  it('writes the header row alone when no task is held', () => {
    expect(exportCsvText({ tasks: [], projects, areas })).toBe('Title,Status,Project,Area,When,Deadline,Tags,Notes,Checklist');
    expect(exportedNotice(0)).toBe('Exported 0 tasks');
  });

  it('names the file after the day', () => {
    expect(exportFileName('2026-03-07')).toBe('quillmore-export-2026-03-07.csv');
  });
});

describe('export read back by import', () => {
  it('restores titles, statuses, projects, areas, days, tags and notes but not "Today" or checklists', () => {
    const { headers, rows } = parseCsv(exportCsvText({ tasks: tasks.slice(0, 3), projects, areas }));
    let n = 0;
    const result = planCsvImport({
      rows,
      mapping: guessColumnMapping(headers),
      targetProjectId: 'project-inbox',
      replaceExisting: true,
      held: { areas, projects, tasks },
      newId: () => `new-${++n}`,
    });
    if (result.kind !== 'import') throw new Error(result.notice);
    const placeOf = (t: Task) => {
      const project = result.client.projects.find((p) => p.id === t.projectId)!;
      return [project.title, result.client.areas.find((a) => a.id === project.areaId)!.title];
    };
    const readBack = result.tasks.map((t) => ({ ...t, id: undefined, place: placeOf(t) }));
    expect(readBack).toEqual([
      { ...tasks[0], id: undefined, projectId: 'new-2', checklist: [], place: ['House, garden', 'Home'] },
      { ...base, id: undefined, projectId: 'project-inbox', title: 'Call', place: ['Inbox', 'Inbox'] },
      // An area the lists did not hold exported empty, so the project lands in the first area.
      { ...base, id: undefined, projectId: 'new-5', title: 'Lost area', status: 'completed', place: ['Orphan', 'Inbox'] },
    ]);
  });
});
