import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Project } from '../../model/types';
import { startCsvImport, type CsvImportState } from '../../csv/importState';
import type { HoverInfo } from '../../store/state';
import { createHoverProps } from '../hover';
import { CsvImportDialog } from './CsvImportDialog';

const projects: Project[] = [
  { id: 'project-inbox', areaId: 'area-inbox', title: 'Inbox', color: 'slate', sortOrder: 0, archived: false },
  { id: 'p-old', areaId: 'area-inbox', title: 'Old stuff', color: 'teal', sortOrder: 1, archived: true },
  { id: 'p-work', areaId: 'area-inbox', title: 'Work', color: 'teal', sortOrder: 2, archived: false },
];

const file = ['Name,Due,Notes,Extra', 'A,2026-01-02,n1', ' ,,', 'C', 'D', 'E', 'F,2026-02-03,n6'].join('\n');

function importState(change: Partial<CsvImportState> = {}): CsvImportState {
  const started = startCsvImport('/tmp/list.csv', file);
  if (!('state' in started)) throw new Error(started.notice);
  return { ...started.state, ...change };
}

function show(state: CsvImportState = importState()) {
  const calls = { onChange: vi.fn(), onCancel: vi.fn(), onImport: vi.fn() };
  const hover = vi.fn<(info: HoverInfo | null) => void>();
  render(<CsvImportDialog importState={state} projects={projects} {...calls} hoverProps={createHoverProps(hover)} />);
  return { ...calls, hover };
}

/** The hover help of `button`, which has no native tooltip to outlive the dialog. */
function helpOf(button: HTMLElement, hover: ReturnType<typeof show>['hover']) {
  fireEvent.mouseEnter(button);
  return { title: button.getAttribute('title'), help: hover.mock.lastCall?.[0]?.body };
}

const selectedText = (select: HTMLElement) => (select as HTMLSelectElement).selectedOptions[0]?.textContent;

afterEach(cleanup);

describe('CsvImportDialog', () => {
  it('shows the file name and one mapping row per field with the guessed column chosen', () => {
    show();
    const dialog = screen.getByRole('dialog', { name: 'Import CSV' });
    expect(dialog.querySelector('.csv-import-title')?.textContent).toBe('Import CSV');
    expect(dialog.querySelector('.csv-import-filename')?.textContent).toBe('list.csv');
    const rows = [...dialog.querySelectorAll('.csv-import-mapping-row')];
    expect(rows.map((row) => [row.querySelector('span')?.textContent, selectedText(row.querySelector('select')!)])).toEqual([
      ['Title', 'Name'],
      ['Status', '(skip)'],
      ['Project', '(skip)'],
      ['Area', '(skip)'],
      ['When', '(skip)'],
      ['Deadline', 'Due'],
      ['Tags', '(skip)'],
      ['Notes', 'Notes'],
    ]);
    const options = within(screen.getByLabelText('Status')).getAllByRole('option');
    expect(options.map((o) => o.textContent)).toEqual(['(skip)', 'Name', 'Due', 'Notes', 'Extra']);
  });

  it('maps a field to the chosen column by position and unmaps it with "(skip)"', () => {
    const calls = show();
    fireEvent.change(screen.getByLabelText('Status'), { target: { value: '3' } });
    expect(calls.onChange).toHaveBeenLastCalledWith({ mapping: { ...importState().mapping, status: 3 } });
    fireEvent.change(screen.getByLabelText('Title'), { target: { value: '' } });
    expect(calls.onChange).toHaveBeenLastCalledWith({ mapping: { ...importState().mapping, title: null } });
  });

  it('offers the projects that are not archived as target while no project column is mapped', () => {
    const calls = show(importState({ targetProjectId: 'p-work' }));
    const target = screen.getByLabelText('Target Project');
    expect(target.className).toBe('csv-import-project-select');
    expect(
      within(target)
        .getAllByRole('option')
        .map((o) => o.textContent),
    ).toEqual(['Inbox', 'Work']);
    expect(selectedText(target)).toBe('Work');
    fireEvent.change(target, { target: { value: 'project-inbox' } });
    expect(calls.onChange).toHaveBeenLastCalledWith({ targetProjectId: 'project-inbox' });
    cleanup();
    show(importState({ mapping: { ...importState().mapping, project: 3 } }));
    expect(screen.queryByLabelText('Target Project')).toBeNull();
    expect(screen.queryByText('Target Project')).toBeNull();
  });

  it('binds the replace check box', () => {
    const calls = show();
    const toggle = screen.getByLabelText('Replace all existing data') as HTMLInputElement;
    expect(toggle.checked).toBe(false);
    fireEvent.click(toggle);
    expect(calls.onChange).toHaveBeenLastCalledWith({ replaceExisting: true });
  });

  it('previews the raw mapped cells of the first five rows', () => {
    show();
    const table = screen.getByRole('table');
    expect(table.className).toBe('csv-import-preview');
    expect(
      within(table)
        .getAllByRole('columnheader')
        .map((h) => h.textContent),
    ).toEqual(['Title', 'Status', 'When', 'Deadline', 'Tags', 'Notes']);
    const body = within(table).getAllByRole('row').slice(1);
    expect(
      body.map((row) =>
        within(row)
          .getAllByRole('cell')
          .map((c) => c.textContent),
      ),
    ).toEqual([
      ['A', '', '', '2026-01-02', '', 'n1'],
      [' ', '', '', '', '', ''],
      ['C', '', '', '', '', ''],
      ['D', '', '', '', '', ''],
      ['E', '', '', '', '', ''],
    ]);
  });

  it('counts the rows with a title on the Import button and disables it while the title is unmapped', () => {
    const calls = show();
    const importButton = screen.getByRole('button', { name: 'Import 5 Tasks' });
    expect(helpOf(importButton, calls.hover)).toEqual({ title: null, help: 'Import tasks from CSV.' });
    fireEvent.click(importButton);
    expect(calls.onImport).toHaveBeenCalledOnce();
    cleanup();
    const unmapped = show(importState({ mapping: { ...importState().mapping, title: null } }));
    const disabled = screen.getByRole('button', { name: 'Import 0 Tasks' }) as HTMLButtonElement;
    expect(disabled.disabled).toBe(true);
    fireEvent.click(disabled);
    expect(unmapped.onImport).not.toHaveBeenCalled();
  });

  it('cancels from its button and from a click outside the dialog, not from one inside', () => {
    const calls = show();
    const cancel = screen.getByRole('button', { name: 'Cancel' });
    expect(helpOf(cancel, calls.hover)).toEqual({ title: null, help: 'Cancel import.' });
    fireEvent.click(screen.getByRole('dialog'));
    fireEvent.click(screen.getByRole('table'));
    expect(calls.onCancel).not.toHaveBeenCalled();
    fireEvent.click(cancel);
    fireEvent.click(screen.getByRole('dialog').parentElement!);
    expect(calls.onCancel).toHaveBeenCalledTimes(2);
  });

  it('carries the class names the stylesheet styles', () => {
    show();
    const overlay = screen.getByRole('dialog').parentElement!;
    expect(overlay.className).toBe('confirm-overlay');
    for (const name of [
      'csv-import-modal',
      'csv-import-header',
      'csv-import-title',
      'csv-import-filename',
      'csv-import-body',
      'csv-import-section',
      'csv-import-section-header',
      'csv-import-mappings',
      'csv-import-mapping-row',
      'csv-import-project-select',
      'csv-import-toggle',
      'csv-import-preview',
      'confirm-actions',
    ]) {
      expect(overlay.querySelector(`.${name}`), name).not.toBeNull();
    }
    expect(screen.getByRole('button', { name: 'Cancel' }).parentElement?.className).toBe('confirm-actions');
  });

  it('says it is importing on its disabled Import button once Import was chosen', () => {
    const calls = show(importState({ importing: true }));
    const button = screen.getByRole('button', { name: 'Importing\u2026' }) as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    fireEvent.click(button);
    expect(calls.onImport).not.toHaveBeenCalled();
  });

  it('draws a few hundred characters of a huge cell, not the whole of it', () => {
    const started = startCsvImport('/tmp/big.csv', `Title,Notes\nBig,"${'n'.repeat(2_000_000)}"`);
    if (!('state' in started)) throw new Error(started.notice);
    show(started.state);
    const cells = [...document.querySelectorAll('.csv-import-preview td')].map((cell) => cell.textContent ?? '');
    expect(cells[0]).toBe('Big');
    expect(cells[5]).toBe(`${'n'.repeat(200)}\u2026`);
  });
});
