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

/** Runs the import action and picks a file of `bytes` in the file chooser it opens. */
async function pickFile(page: Page, name: string, bytes: Buffer) {
  const chooser = page.waitForEvent('filechooser');
  await page.evaluate(() => window.quillmore!.perform('importCsv'));
  await (await chooser).setFiles({ name, mimeType: 'text/csv', buffer: bytes });
}

/** Picks a file of `text` for import; resolves once the mapping dialog shows. */
async function pickForImport(page: Page, name: string, text: string) {
  await pickFile(page, name, Buffer.from(text));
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

  // Files as other programs save "CSV": each imported with its accents intact, or refused with the
  // reason and nothing stored.
  it('imports UTF-8 and UTF-16 behind its mark and refuses any other file with the reason', async () => {
    const page = await openLoaded();
    if (await page.locator('.first-run-dialog').count()) await page.getByRole('button', { name: 'No, start fresh' }).click();
    const text = 'Title,Notes\nCaf\u00E9 cr\u00E8me,na\u00EFve \u2013 \u{1F600}\n';
    const utf16 = (littleEndian: boolean) => {
      const bytes = Buffer.from(`\uFEFF${text}`, 'utf16le');
      return littleEndian ? bytes : bytes.swap16();
    };
    const cases: { name: string; bytes: Buffer; imported: boolean }[] = [
      { name: 'utf-8', bytes: Buffer.from(text), imported: true },
      { name: 'utf-8-with-mark', bytes: Buffer.from(`\uFEFF${text}`), imported: true },
      { name: 'utf-16le-with-mark', bytes: utf16(true), imported: true },
      { name: 'utf-16be-with-mark', bytes: utf16(false), imported: true },
      { name: 'windows-1252', bytes: Buffer.from('Title,Notes\nCaf\xE9 cr\xE8me,na\xEFve \x96 :)\n', 'latin1'), imported: false },
      { name: 'utf-16le-without-mark', bytes: utf16(true).subarray(2), imported: false },
      {
        name: 'binary',
        bytes: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x52, 0xff, 0xd8, 0x2c, 0x0a]),
        imported: false,
      },
    ];
    let stored = 0;
    for (const { name, bytes, imported } of cases) {
      await pickFile(page, `${name}.csv`, bytes);
      if (imported) {
        const dialog = page.locator('.csv-import-modal');
        await dialog.getByRole('button', { name: 'Import 1 Tasks' }).click();
        await dialog.waitFor({ state: 'detached' });
        stored += 1;
        await page.locator('.toast', { hasText: 'Imported 1 tasks' }).last().waitFor();
      } else {
        await page.locator('.toast', { hasText: 'Failed to read CSV file: it is not UTF-8 text' }).last().waitFor();
        expect(await page.locator('.csv-import-modal').count(), name).toBe(0);
      }
      // The store also holds what the other tests of this file imported.
      const cafe = await storeEventually(fixture.server, (d) => {
        const found = d.tasks.filter((t: any) => t.title.startsWith('Caf'));
        return found.length === stored ? found : undefined;
      });
      expect(
        cafe.map((t: any) => [t.title, t.notes]),
        name,
      ).toEqual(Array.from({ length: stored }, () => ['Caf\u00E9 cr\u00E8me', 'na\u00EFve \u2013 \u{1F600}']));
      // Each case's notice goes before the next one comes.
      for (const close of await page.locator('.toast-close').all()) await close.click();
    }
  }, 120_000);

  it('previews a few hundred characters of a field of megabytes and imports it whole', async () => {
    const page = await openLoaded();
    if (await page.locator('.first-run-dialog').count()) await page.getByRole('button', { name: 'No, start fresh' }).click();
    const notes = 'many words, "quoted" too\n'.repeat(200_000);
    const dialog = await pickForImport(page, 'big.csv', `Title,Notes\nBig notes,"${notes.replaceAll('"', '""')}"\n`);
    const cells = await dialog.locator('.csv-import-preview td').allTextContents();
    expect(cells[0]).toBe('Big notes');
    expect(cells[5]).toBe(`${notes.slice(0, 200)}\u2026`);
    await dialog.getByRole('button', { name: 'Import 1 Tasks' }).click();
    const stored = await storeEventually(fixture.server, (d) => d.tasks.find((t: any) => t.title === 'Big notes')?.notes);
    // Compared here rather than in the wait, whose failure would print the megabytes.
    expect(stored.length).toBe(notes.trim().length);
    expect(stored === notes.trim()).toBe(true);
  }, 120_000);
});
