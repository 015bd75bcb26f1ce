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
  /** Set once Import was chosen, while the import is planned and drawn. */
  importing?: boolean;
}

/** What the mapping dialog lets the user change. */
export type CsvImportChange = Partial<Pick<CsvImportState, 'mapping' | 'targetProjectId' | 'replaceExisting'>>;

export const EMPTY_FILE_NOTICE = 'CSV file is empty or invalid';
export const READ_FAILED_NOTICE = 'Failed to read CSV file';
/** The console line's prefix when the open dialog or the read fails. */
export const READ_FAILED_LOG = 'CSV import error:';

/** The notice of a file that could not be read, with the reason when it is known. */
export function readFailedNotice(reason?: string): string {
  return reason ? `${READ_FAILED_NOTICE}: ${reason}` : READ_FAILED_NOTICE;
}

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

/** The Import button's text while the import is under way. */
export const IMPORTING_LABEL = 'Importing\u2026';

/** The number of rows whose mapped title is not blank: the tasks an import would create. */
export function importableCount(rows: readonly (readonly string[])[], mapping: ColumnMapping): number {
  if (mapping.title === null) return 0;
  return rows.filter((row) => cellText(row, mapping, 'title').trim() !== '').length;
}

export const previewFields: readonly CsvField[] = ['title', 'status', 'when', 'deadline', 'tags', 'notes'];
export const PREVIEW_ROW_COUNT = 5;
/** The most characters a preview cell or a column's name in the dialog shows of its text. */
export const SHOWN_TEXT_LENGTH = 200;
const ELLIPSIS = '\u2026';

/**
 * `text` cut to `SHOWN_TEXT_LENGTH` characters and an ellipsis when longer: a cell of megabytes
 * drawn whole would cost the page its memory, and a few lines of it tell the user what it holds.
 */
export function shownText(text: string): string {
  if (text.length <= SHOWN_TEXT_LENGTH) return text;
  // A cut between the two halves of a surrogate pair would leave half a character.
  const end = /[\uD800-\uDBFF]/.test(text[SHOWN_TEXT_LENGTH - 1]!) ? SHOWN_TEXT_LENGTH - 1 : SHOWN_TEXT_LENGTH;
  return text.slice(0, end) + ELLIPSIS;
}

/** The mapped cells of the first rows, one per preview field, each as `shownText` gives it. */
export function previewRows(rows: readonly (readonly string[])[], mapping: ColumnMapping): string[][] {
  return rows.slice(0, PREVIEW_ROW_COUNT).map((row) => previewFields.map((field) => shownText(cellText(row, mapping, field))));
}
