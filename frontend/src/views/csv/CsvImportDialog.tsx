import { useEffect, useRef, type MouseEvent } from 'react';
import type { Project } from '../../model/types';
import { csvFieldLabels, csvFields, type ColumnMapping, type CsvField } from '../../csv/columnMapping';
import {
  IMPORTING_LABEL,
  importableCount,
  previewFields,
  previewRows,
  shownText,
  type CsvImportChange,
  type CsvImportState,
} from '../../csv/importState';
import type { HoverProps } from '../hover';

export type { CsvImportChange } from '../../csv/importState';

interface CsvImportDialogProps {
  importState: CsvImportState;
  /** Every held project; the archived ones are not offered as a target. */
  projects: readonly Project[];
  onChange: (change: CsvImportChange) => void;
  /** Ends the import: Cancel, Escape and a click outside the dialog. */
  onCancel: () => void;
  onImport: () => void;
  /** Help for its buttons in the hover pane: a native tooltip outlives the dialog under a resting pointer. */
  hoverProps: HoverProps;
}

const SKIP = '';

/** Lets the user correct the guessed column of each field, choose a target and mode, and see the first rows. */
export function CsvImportDialog({ importState, projects, onChange, onCancel, onImport, hoverProps }: CsvImportDialogProps) {
  const { fileName, headers, rows, mapping, targetProjectId, replaceExisting, importing = false } = importState;
  const count = importableCount(rows, mapping);

  const setColumn = (field: CsvField, value: string) => {
    const next: ColumnMapping = { ...mapping, [field]: value === SKIP ? null : Number(value) };
    onChange({ mapping: next });
  };

  const onOverlayClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onCancel();
  };

  // Focused when it opens, so the keyboard starts inside it.
  const dialog = useRef<HTMLDivElement>(null);
  useEffect(() => dialog.current?.focus(), []);

  return (
    <div className="confirm-overlay" onClick={onOverlayClick}>
      <div ref={dialog} className="csv-import-modal" role="dialog" aria-modal="true" aria-label="Import CSV" tabIndex={-1}>
        <div className="csv-import-header">
          <span className="csv-import-title">Import CSV</span>
          <span className="csv-import-filename">{fileName}</span>
        </div>
        <div className="csv-import-body">
          <section className="csv-import-section">
            <div className="csv-import-section-header">Column Mapping</div>
            <div className="csv-import-mappings">
              {csvFields.map((field) => (
                <label key={field} className="csv-import-mapping-row">
                  <span>{csvFieldLabels[field]}</span>
                  <select value={mapping[field] === null ? SKIP : String(mapping[field])} onChange={(e) => setColumn(field, e.target.value)}>
                    <option value={SKIP}>(skip)</option>
                    {headers.map((header, index) => (
                      <option key={index} value={String(index)}>
                        {shownText(header)}
                      </option>
                    ))}
                  </select>
                </label>
              ))}
            </div>
          </section>
          {mapping.project === null && (
            <section className="csv-import-section">
              <div className="csv-import-section-header">Target Project</div>
              <select
                className="csv-import-project-select"
                aria-label="Target Project"
                value={targetProjectId}
                onChange={(e) => onChange({ targetProjectId: e.target.value })}
              >
                {projects
                  .filter((p) => !p.archived)
                  .map((p) => (
                    <option key={p.id} value={p.id}>
                      {p.title}
                    </option>
                  ))}
              </select>
            </section>
          )}
          <section className="csv-import-section">
            <div className="csv-import-section-header">Import Mode</div>
            <label className="csv-import-toggle">
              <input type="checkbox" checked={replaceExisting} onChange={(e) => onChange({ replaceExisting: e.target.checked })} />
              Replace all existing data
            </label>
          </section>
          <section className="csv-import-section">
            <div className="csv-import-section-header">Preview (first 5 rows)</div>
            <table className="csv-import-preview">
              <thead>
                <tr>
                  {previewFields.map((field) => (
                    <th key={field}>{csvFieldLabels[field]}</th>
                  ))}
                </tr>
              </thead>
              <tbody>
                {previewRows(rows, mapping).map((cells, row) => (
                  <tr key={row}>
                    {cells.map((cell, column) => (
                      <td key={column}>{cell}</td>
                    ))}
                  </tr>
                ))}
              </tbody>
            </table>
          </section>
        </div>
        <div className="confirm-actions">
          <button type="button" className="btn-secondary" onClick={onCancel} {...hoverProps('Cancel', 'Cancel import.')}>
            Cancel
          </button>
          <button
            type="button"
            className="btn-primary"
            disabled={mapping.title === null || importing}
            aria-busy={importing}
            onClick={onImport}
            {...hoverProps('Import', 'Import tasks from CSV.')}
          >
            {importing ? IMPORTING_LABEL : `Import ${count} Tasks`}
          </button>
        </div>
      </div>
    </div>
  );
}
