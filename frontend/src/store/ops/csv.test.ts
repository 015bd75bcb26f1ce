import { describe, expect, it } from 'vitest';
import { unmappedColumns } from '../../csv/columnMapping';
import type { CsvImportState } from '../../csv/importState';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../../model/types';
import type { Call } from '../../testing/recordingApi';
import { inboxArea, inboxProject, makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';

const home = makeArea({ id: 'a-home', title: 'Home' });
const errands = makeProject({ id: 'p-errands', areaId: 'a-home', title: 'Errands' });
const heldTask = makeTask({ id: 't-held', projectId: 'p-errands', title: 'Held', tags: ['urgent'] });
const held = { areas: [inboxArea, home], projects: [inboxProject, errands], tasks: [heldTask] };

/** Title, Project, Tags: two rows into a new project "Garden", one into the held "Errands". */
const csvText = 'Title,Project,Tags\nDig bed,Garden,outdoor; urgent\nBuy seeds,errands,\nWater,Garden,outdoor\n';

function importState(fields: Partial<CsvImportState> = {}): CsvImportState {
  return {
    step: 'mapping',
    fileName: 'plan.csv',
    headers: ['Title', 'Project', 'Tags'],
    rows: [
      ['Dig bed', 'Garden', 'outdoor; urgent'],
      ['Buy seeds', 'errands', ''],
      ['Water', 'Garden', 'outdoor'],
    ],
    mapping: { ...unmappedColumns(), title: 0, project: 1, tags: 2 },
    targetProjectId: INBOX_PROJECT_ID,
    replaceExisting: false,
    ...fields,
  };
}

const kinds = (calls: Call[]) =>
  calls.map(([method, arg]) => `${method}:${(arg as { title?: string; label?: string })?.title ?? (arg as { label?: string })?.label ?? arg}`);
const notices = (h: ReturnType<typeof pageHarness>) => h.state().shown.notices.map((n) => n.message);

describe('CSV export', () => {
  it('saves every held task under the day’s file name and says how many', async () => {
    const h = pageHarness({ state: held });
    await h.ops.csv.exportAll();
    expect(h.savedFiles).toHaveLength(1);
    expect(h.savedFiles[0]!.fileName).toMatch(/^quillmore-export-\d{4}-\d{2}-\d{2}\.csv$/);
    expect(h.savedFiles[0]!.text).toBe('Title,Status,Project,Area,When,Deadline,Tags,Notes,Checklist\nHeld,open,Errands,Home,,,urgent,,');
    expect(notices(h)).toEqual(['Exported 1 tasks']);
  });

  it('says nothing when the save dialog is cancelled', async () => {
    const h = pageHarness({ state: held, files: { saveAnswer: false } });
    await h.ops.csv.exportAll();
    expect(notices(h)).toEqual([]);
  });
});

describe('opening a CSV file for import', () => {
  it('opens the mapping dialog with the guessed columns, the Inbox as target and add mode', async () => {
    const h = pageHarness({ files: { picked: { path: '/home/u/lists/plan.csv', text: csvText } } });
    h.perform('importCsv');
    await h.settle();
    expect(h.state().shown.csvImport).toEqual(importState());
  });

  it.each([
    { name: 'a header-only file', picked: { path: '/x/a.csv', text: 'Title\n' }, notice: 'CSV file is empty or invalid', logged: false },
    { name: 'a failed read', picked: new Error('denied'), notice: 'Failed to read CSV file', logged: true },
    { name: 'a cancelled dialog', picked: null, notice: undefined, logged: false },
  ])('after $name shows its notice and no dialog', async ({ picked, notice, logged }) => {
    const h = pageHarness({ files: { picked } });
    await h.ops.csv.openForImport();
    expect(h.state().shown.csvImport).toBeNull();
    expect(notices(h)).toEqual(notice ? [notice] : []);
    expect(h.logs).toEqual(logged ? [['CSV import error:', picked]] : []);
  });
});

describe('running a CSV import', () => {
  it('adds at once: the new project, then the tasks in row order, each new tag once, and closes the dialog', async () => {
    const h = pageHarness({ state: { ...held, csvImport: importState() } });
    h.ops.csv.confirm();
    // The client copy shows the whole import before the store has answered.
    const { tasks, projects } = h.state().entities;
    expect(tasks.map((t) => [t.title, projects.find((p) => p.id === t.projectId)?.title, t.sortOrder])).toEqual([
      ['Held', 'Errands', 0],
      ['Dig bed', 'Garden', 0],
      ['Buy seeds', 'Errands', 1],
      ['Water', 'Garden', 1],
    ]);
    expect(h.state().shown.csvImport).toBeNull();
    expect(notices(h)).toEqual(['Imported 3 tasks']);
    await h.settle();
    expect(kinds(h.changes())).toEqual([
      'createProject:Garden',
      'createTag:outdoor',
      'createTask:Dig bed',
      'createTask:Buy seeds',
      'createTask:Water',
    ]);
    expect(h.state().entities.tags.filter((t) => t.label === 'outdoor')).toHaveLength(1);
  });

  it('stops adding at the first rejected create and reports it as a sync failure', async () => {
    const h = pageHarness({
      state: { ...held, csvImport: importState() },
      rejects: ([method, arg]) => (method === 'createTask' && (arg as { title: string }).title === 'Buy seeds' ? 'constraint failed' : undefined),
    });
    await h.ops.csv.run();
    expect(kinds(h.changes()).filter((c) => !c.startsWith('createTag'))).toEqual([
      'createProject:Garden',
      'createTask:Dig bed',
      'createTask:Buy seeds',
    ]);
    expect(notices(h)).toEqual(['Imported 3 tasks', 'Sync failed']);
    expect(h.calls.some(([m]) => m === 'loadAll')).toBe(false);
  });

  it('asks before a replacement, and a dismissed question changes nothing', async () => {
    const h = pageHarness({ state: { ...held, csvImport: importState({ replaceExisting: true }) } });
    h.ops.csv.confirm();
    expect(h.state().shown.confirmation).toMatchObject({
      message: 'This will delete all existing areas, projects, and tasks and replace them with the imported data. Are you sure?',
      variant: 'delete',
      confirmLabel: 'Delete & Import',
    });
    h.ops.confirmation.dismiss();
    await h.settle();
    expect(h.changes()).toEqual([]);
    expect(h.state().entities.tasks).toEqual([heldTask]);
  });

  it('replaces: deletes every held area, then creates the Inbox, areas, projects and tasks in order', async () => {
    const h = pageHarness({ state: { ...held, csvImport: importState({ replaceExisting: true }) } });
    h.ops.csv.confirm();
    h.state().shown.confirmation!.onSave();
    expect(h.state().shown.confirmation).toBeNull();
    await h.settle();
    expect(kinds(h.changes()).filter((c) => !c.startsWith('createTag'))).toEqual([
      `deleteArea:${INBOX_AREA_ID}`,
      'deleteArea:a-home',
      'createArea:Inbox',
      'createProject:Inbox',
      'createProject:Garden',
      'createProject:errands',
      'createTask:Dig bed',
      'createTask:Buy seeds',
      'createTask:Water',
    ]);
    expect(h.state().entities.tasks.map((t) => t.title)).toEqual(['Dig bed', 'Buy seeds', 'Water']);
    expect(notices(h)).toEqual(['Imported 3 tasks (replaced all data)']);
  });

  it('after a replacement stopped part way shows what the store holds and says what failed', async () => {
    const stored = {
      areas: [inboxArea],
      projects: [inboxProject, makeProject({ id: 'p-garden', areaId: INBOX_AREA_ID, title: 'Garden' })],
      tasks: [makeTask({ id: 't-dig', projectId: 'p-garden', title: 'Dig bed' })],
      timeBlocks: [],
    };
    const h = pageHarness({
      state: { ...held, csvImport: importState({ replaceExisting: true }) },
      snapshots: [stored],
      rejects: ([method, arg]) => (method === 'createTask' && (arg as { title: string }).title === 'Buy seeds' ? 'disk full' : undefined),
    });
    const tagsBefore = h.state().entities.tags;
    await h.ops.csv.run();
    const sequence = kinds(h.calls).filter((c) => !c.startsWith('createTag'));
    // Nothing after the rejected create is sent; the reload comes after it.
    expect(sequence.slice(-3)).toEqual(['createTask:Dig bed', 'createTask:Buy seeds', 'loadAll:undefined']);
    expect(h.state().entities).toMatchObject({ areas: stored.areas, projects: stored.projects, tasks: stored.tasks, timeBlocks: [] });
    expect(h.state().entities.tags.map((t) => t.label)).toEqual([...tagsBefore.map((t) => t.label), 'outdoor']);
    expect(notices(h)).toEqual([
      'Imported 3 tasks (replaced all data)',
      'Replacing all data stopped part way: task "Buy seeds" could not be saved; 5 of 7 records were saved.',
    ]);
    expect(h.logs).toEqual([['API error:', 'disk full']]);
  });

  it('with no titled row says so, closes the dialog and sends nothing', async () => {
    const h = pageHarness({ state: { ...held, csvImport: importState({ rows: [['  ', 'Garden', '']] }) } });
    await h.ops.csv.run();
    expect(notices(h)).toEqual(['No tasks found to import']);
    expect(h.state().shown.csvImport).toBeNull();
    expect(h.changes()).toEqual([]);
    expect(h.state().entities.tasks).toEqual([heldTask]);
  });
});
