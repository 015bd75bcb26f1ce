// CSV import and export through the browser's file input and download, against the HTTP twin.
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { parseCsv } from '../src/csv/parseCsv';
import { storeEventually, usePageFixture } from './harness';
import { buildHarnessPage } from './harnessPage';

const fixture = usePageFixture(buildHarnessPage);

// Title, Status, Project, Area, When, Deadline, Tags, Notes: a quoted comma, a quoted line feed, an empty place.
const addFile = [
  'Title,Status,Project,Area,When,Deadline,Tags,Notes',
  'Paint fence,in progress,Garden,Home,2030-07-01,2030-07-10,outdoor; weekend,"Two coats, white"',
  'Buy seeds,done,garden,Home,,2030-06-20,,',
  'Call plumber,open,,,,,urgent,"Line one',
  'line two"',
].join('\n');

const replaceFile = 'Task,List\nNew one,Fresh\nNew two,\n';

async function openLoaded(): Promise<Page> {
  const { page } = await fixture.open('/');
  await page.waitForFunction(() => window.quillmore?.state().session.loaded === true);
  return page;
}

/** Runs the import action and picks `text` in the file chooser it opens; resolves once the mapping dialog shows. */
async function pickForImport(page: Page, name: string, text: string) {
  const chooser = page.waitForEvent('filechooser');
  await page.evaluate(() => window.quillmore!.perform('importCsv'));
  await (await chooser).setFiles({ name, mimeType: 'text/csv', buffer: Buffer.from(text) });
  const dialog = page.locator('.csv-import-modal');
  await dialog.waitFor();
  expect(await dialog.locator('.csv-import-filename').textContent()).toBe(name);
  return dialog;
}

describe('CSV import and export in a browser', () => {
  it('adds a file, exports what it added field by field, then replaces everything after asking', async () => {
    const page = await openLoaded();
    if (await page.locator('.first-run-dialog').count()) await page.getByRole('button', { name: 'No, start fresh' }).click();

    // Add mode.
    let dialog = await pickForImport(page, 'plan.csv', addFile);
    await dialog.getByRole('button', { name: 'Import 3 Tasks' }).click();
    await dialog.waitFor({ state: 'detached' });
    const added = await storeEventually(fixture.server, (data) => (data.tasks.length === 3 ? data : undefined));
    const home = added.areas.find((a: any) => a.title === 'Home');
    expect(home).toMatchObject({ color: 'teal', collapsed: false, sortOrder: 1 });
    expect(added.projects.filter((p: any) => p.title.toLowerCase() === 'garden')).toHaveLength(1);
    const garden = added.projects.find((p: any) => p.title === 'Garden');
    expect(garden).toMatchObject({ areaId: home.id, color: 'teal', sortOrder: 1, archived: false });
    const task = (title: string) => added.tasks.find((t: any) => t.title === title);
    expect(task('Paint fence')).toMatchObject({
      projectId: garden.id,
      status: 'in_progress',
      when: '2030-07-01',
      deadline: '2030-07-10',
      tags: ['outdoor', 'weekend'],
      notes: 'Two coats, white',
      sortOrder: 0,
      checklist: [],
    });
    expect(task('Buy seeds')).toMatchObject({ projectId: garden.id, status: 'completed', deadline: '2030-06-20', tags: [], sortOrder: 1 });
    expect(task('Buy seeds')).not.toHaveProperty('when');
    expect(task('Buy seeds')).not.toHaveProperty('notes');
    expect(task('Call plumber')).toMatchObject({ projectId: 'project-inbox', status: 'open', tags: ['urgent'], notes: 'Line one\nline two' });
    const labels = (
      await storeEventually(fixture.server, (data) => (data.tagDefinitions.some((t: any) => t.label === 'weekend') ? data : undefined))
    ).tagDefinitions.map((t: any) => t.label);
    expect(labels.filter((l: string) => ['outdoor', 'weekend', 'urgent'].includes(l)).sort()).toEqual(['outdoor', 'urgent', 'weekend']);

    // Export: a download whose rows carry what the import put in the store.
    const download = page.waitForEvent('download');
    await page.evaluate(() => window.quillmore!.perform('exportCsv'));
    const file = await download;
    expect(file.suggestedFilename()).toMatch(/^quillmore-export-\d{4}-\d{2}-\d{2}\.csv$/);
    const exported = parseCsv(readFileSync((await file.path())!, 'utf8'));
    expect(exported.headers).toEqual(['Title', 'Status', 'Project', 'Area', 'When', 'Deadline', 'Tags', 'Notes', 'Checklist']);
    expect(exported.rows).toEqual([
      ['Paint fence', 'in_progress', 'Garden', 'Home', '2030-07-01', '2030-07-10', 'outdoor; weekend', 'Two coats, white', ''],
      ['Buy seeds', 'completed', 'Garden', 'Home', '', '2030-06-20', '', '', ''],
      ['Call plumber', 'open', 'Inbox', 'Inbox', '', '', 'urgent', 'Line one\nline two', ''],
    ]);
    await page.locator('.toast', { hasText: 'Exported 3 tasks' }).waitFor();

    // Replace mode asks, then the store holds the Inbox and the file's records only.
    dialog = await pickForImport(page, 'fresh.csv', replaceFile);
    await dialog.getByLabel('Replace all existing data').check();
    await dialog.getByRole('button', { name: 'Import 2 Tasks' }).click();
    const confirm = page.locator('.confirm-dialog');
    await confirm.waitFor();
    expect(await confirm.textContent()).toContain('This will delete all existing areas, projects, and tasks');
    await confirm.getByRole('button', { name: 'Delete & Import' }).click();
    const replaced = await storeEventually(fixture.server, (data) =>
      data.tasks.length === 2 && data.projects.length === 2 && data.areas.length === 1 ? data : undefined,
    );
    expect(replaced.areas.map((a: any) => a.id)).toEqual(['area-inbox']);
    const fresh = replaced.projects.find((p: any) => p.title === 'Fresh');
    expect(fresh).toMatchObject({ areaId: 'area-inbox', sortOrder: 1 });
    expect(replaced.tasks.map((t: any) => [t.title, t.projectId, t.status, t.sortOrder])).toEqual([
      ['New one', fresh.id, 'open', 0],
      ['New two', 'project-inbox', 'open', 0],
    ]);
    await page.locator('.toast', { hasText: 'Imported 2 tasks (replaced all data)' }).waitFor();
    expect(await page.locator('.task-card', { hasText: 'Paint fence' }).count()).toBe(0);
  }, 120_000);
});
