import { describe, expect, it } from 'vitest';
import { unmappedColumns } from '../../csv/columnMapping';
import type { ImportRecords } from '../../api/calls';
import type { CsvImportState } from '../../csv/importState';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../../model/types';
import { FileReadError } from '../../native/fs';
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

  it('says that the export failed, and why, when the file could not be written', async () => {
    const h = pageHarness({ state: held, files: { saveAnswer: new Error('No space left on device') } });
    await h.ops.csv.exportAll();
    expect(notices(h)).toEqual(['Export failed: No space left on device']);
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
    {
      name: 'a file that is no text',
      picked: new FileReadError('it is not UTF-8 text'),
      notice: 'Failed to read CSV file: it is not UTF-8 text',
      logged: true,
    },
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
  const imported = (h: ReturnType<typeof pageHarness>) =>
    h.calls.filter(([m]) => m === 'importRecords').map(([, records]) => records as ImportRecords);

  it('adds at once in the client copy, sends the new records in one call, and tells of it after the answer', async () => {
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
    expect(notices(h)).toEqual([]);
    await h.settle();
    expect(notices(h)).toEqual(['Imported 3 tasks']);
    const [records, ...more] = imported(h);
    expect(more).toEqual([]);
    expect(records).toMatchObject({ replaceExisting: false, areas: [], projects: [{ title: 'Garden' }] });
    expect(records!.tasks.map((t) => t.title)).toEqual(['Dig bed', 'Buy seeds', 'Water']);
    // Nothing but the import and the one new tag reaches the store.
    expect(kinds(h.changes()).filter((c) => !c.startsWith('importRecords'))).toEqual(['createTag:outdoor']);
    expect(h.state().entities.tags.filter((t) => t.label === 'outdoor')).toHaveLength(1);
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

  it('replaces in one call and forgets what the page showed of the old records', async () => {
    const taskBlock = { id: 'b-held', title: 'Held', startSlot: 1, endSlot: 2, color: '#000000', taskId: 't-held' };
    const freeBlock = { id: 'b-free', title: 'Lunch', startSlot: 3, endSlot: 4, color: '#000000' };
    const h = pageHarness({
      state: {
        ...held,
        timeBlocks: [taskBlock, freeBlock],
        csvImport: importState({ replaceExisting: true }),
        selectedProjectId: 'p-errands',
        panel: { type: 'task', mode: 'edit', id: 't-held' },
        expandedCards: new Set(['t-held']),
        expandedChecklists: new Set(['t-held']),
      },
    });
    h.ops.csv.confirm();
    h.state().shown.confirmation!.onSave();
    expect(h.state().shown.confirmation).toBeNull();
    expect(h.state().entities.tasks.map((t) => t.title)).toEqual(['Dig bed', 'Buy seeds', 'Water']);
    expect(h.state().entities.timeBlocks).toEqual([freeBlock]);
    expect(h.state().navigation.selectedProjectId).toBeUndefined();
    expect(h.state().shown.panel).toEqual({ type: 'none' });
    expect(h.state().taskView.expandedCards.size).toBe(0);
    expect(h.state().timeline.expandedChecklists.size).toBe(0);
    await h.settle();
    const [records] = imported(h);
    expect(records?.replaceExisting).toBe(true);
    expect(records?.areas.map((a) => a.id)).toEqual([INBOX_AREA_ID]);
    expect(records?.projects.map((p) => p.title)).toEqual(['Inbox', 'Garden', 'errands']);
    expect(records?.tasks.map((t) => t.title)).toEqual(['Dig bed', 'Buy seeds', 'Water']);
    expect(h.changes().some(([m]) => m === 'deleteArea' || m === 'createTask')).toBe(false);
    expect(notices(h)).toEqual(['Imported 3 tasks (replaced all data)']);
  });

  it.each([
    { mode: 'a replacement', replaceExisting: true, notice: 'Import failed, nothing was replaced: disk full' },
    { mode: 'an addition', replaceExisting: false, notice: 'Import failed, nothing was added: disk full' },
  ])('after $mode the store refused shows the old data again and says so', async ({ replaceExisting, notice }) => {
    const stored = { areas: held.areas, projects: held.projects, tasks: held.tasks, timeBlocks: [] };
    const h = pageHarness({
      state: { ...held, csvImport: importState({ replaceExisting }), selectedProjectId: 'p-errands' },
      snapshots: [stored],
      failing: { importRecords: 'disk full' },
    });
    const tagsBefore = h.state().entities.tags;
    await h.ops.csv.run();
    expect(h.calls.map(([method]) => method)).toEqual(['importRecords', 'loadAll']);
    expect(h.state().entities).toMatchObject(stored);
    expect(h.state().entities.tags).toEqual(tagsBefore);
    expect(notices(h)).toEqual([notice]);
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
