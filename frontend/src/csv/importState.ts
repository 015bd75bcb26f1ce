// The import under way while the mapping dialog is open, and what the dialog derives from it.
import { INBOX_PROJECT_ID } from '../model/types';
import { cellText, guessColumnMapping, type ColumnMapping, type CsvField } from './columnMapping';
import { parseCsv } from './parseCsv';

export interface CsvImportState {
  step: 'mapping';
  fileName: string;
  headers: string[];
  rows: string[][];
  mapping: ColumnMapping;
  targetProjectId: string;
  replaceExisting: boolean;
}

/** What the mapping dialog lets the user change. */
export type CsvImportChange = Partial<Pick<CsvImportState, 'mapping' | 'targetProjectId' | 'replaceExisting'>>;

export const EMPTY_FILE_NOTICE = 'CSV file is empty or invalid';
export const READ_FAILED_NOTICE = 'Failed to read CSV file';
/** The console line's prefix when the open dialog or the read fails. */
export const READ_FAILED_LOG = 'CSV import error:';

/** What replace mode asks before it deletes anything (delete variant). */
export const replaceConfirmation = {
  message: 'This will delete all existing areas, projects, and tasks and replace them with the imported data. Are you sure?',
  confirmLabel: 'Delete & Import',
} as const;

/** The part of a path after its last "/". */
export function fileNameOf(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}

/**
 * The import state for a file read from `path`, with the guessed mapping, the Inbox as target and
 * add mode; the notice instead when the file has no header row or no data row.
 */
export function startCsvImport(path: string, text: string): { state: CsvImportState } | { notice: string } {
  const { headers, rows } = parseCsv(text);
  if (headers.length === 0 || rows.length === 0) return { notice: EMPTY_FILE_NOTICE };
  return {
    state: {
      step: 'mapping',
      fileName: fileNameOf(path),
      headers,
      rows,
      mapping: guessColumnMapping(headers),
      targetProjectId: INBOX_PROJECT_ID,
      replaceExisting: false,
    },
  };
}

/** The number of rows whose mapped title is not blank: the tasks an import would create. */
export function importableCount(rows: readonly (readonly string[])[], mapping: ColumnMapping): number {
  if (mapping.title === null) return 0;
  return rows.filter((row) => cellText(row, mapping, 'title').trim() !== '').length;
}

export const previewFields: readonly CsvField[] = ['title', 'status', 'when', 'deadline', 'tags', 'notes'];
export const PREVIEW_ROW_COUNT = 5;

/** The raw mapped cells of the first rows, one per preview field. */
export function previewRows(rows: readonly (readonly string[])[], mapping: ColumnMapping): string[][] {
  return rows.slice(0, PREVIEW_ROW_COUNT).map((row) => previewFields.map((field) => cellText(row, mapping, field)));
}
