import { describe, expect, it } from 'vitest';
import { unmappedColumns } from './columnMapping';
import { fileNameOf, importableCount, previewRows, SHOWN_TEXT_LENGTH, shownText, startCsvImport } from './importState';

describe('startCsvImport', () => {
  it('opens the mapping step with the guessed mapping, the Inbox as target and add mode', () => {
    expect(startCsvImport('/home/u/Downloads/todo list.csv', 'Task,Due\r\nA,2026-01-02\r\n')).toEqual({
      state: {
        step: 'mapping',
        fileName: 'todo list.csv',
        headers: ['Task', 'Due'],
        rows: [['A', '2026-01-02']],
        mapping: { ...unmappedColumns(), title: 0, deadline: 1 },
        targetProjectId: 'project-inbox',
        replaceExisting: false,
      },
    });
  });

  it.each([
    ['an empty file', ''],
    ['a header row alone', 'Title,Notes\n'],
  ])('refuses %s', (_name, text) => {
    expect(startCsvImport('/x.csv', text)).toEqual({ notice: 'CSV file is empty or invalid' });
  });

  it('takes the file name after the last slash', () => {
    expect(['a/b/c.csv', 'c.csv', '/c.csv'].map(fileNameOf)).toEqual(['c.csv', 'c.csv', 'c.csv']);
  });
});

describe('dialog figures', () => {
  const rows = [['  A ', 'done', 'x'], ['   ', 'open'], ['B'], ['C', '', '', '', '', '', 'extra'], ['D'], ['E'], ['F']];

  it('counts rows with a title that is not blank, none while the title is unmapped', () => {
    expect(importableCount(rows, { ...unmappedColumns(), title: 0 })).toBe(6);
    expect(importableCount(rows, { ...unmappedColumns(), title: 2 })).toBe(1);
    expect(importableCount(rows, unmappedColumns())).toBe(0);
  });

  it('previews the raw mapped cells of the first five rows, empty where unmapped or short', () => {
    const preview = previewRows(rows, { ...unmappedColumns(), title: 0, status: 1, notes: 2 });
    expect(preview).toEqual([
      ['  A ', 'done', '', '', '', 'x'],
      ['   ', 'open', '', '', '', ''],
      ['B', '', '', '', '', ''],
      ['C', '', '', '', '', ''],
      ['D', '', '', '', '', ''],
    ]);
  });

  it('shows at most a few hundred characters of a cell, cut with an ellipsis', () => {
    const huge = 'x'.repeat(5_000_000);
    const preview = previewRows([['Big', '', huge]], { ...unmappedColumns(), title: 0, notes: 2 });
    expect(preview).toEqual([['Big', '', '', '', '', `${'x'.repeat(SHOWN_TEXT_LENGTH)}\u2026`]]);
    expect(shownText('y'.repeat(SHOWN_TEXT_LENGTH))).toBe('y'.repeat(SHOWN_TEXT_LENGTH));
  });

  it('never cuts a character in two', () => {
    expect(shownText(`${'x'.repeat(SHOWN_TEXT_LENGTH - 1)}\u{1F600}tail`)).toBe(`${'x'.repeat(SHOWN_TEXT_LENGTH - 1)}\u2026`);
  });
});
