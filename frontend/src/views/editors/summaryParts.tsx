// The read-only layout the task and project panels share: the title row with its controls, a row
// of labelled values and the columns of longer content.
import type { ReactNode } from 'react';
import type { HoverProps } from '../hover';

/** The panel's frame: `title` with `controls` beside it, the `meta` row, then the content columns. */
export function SummaryLayout({ title, controls, meta, children }: { title: string; controls: ReactNode; meta: ReactNode; children: ReactNode }) {
  return (
    <div className="task-detail">
      <div className="td-body">
        <div className="td-row-title">
          <span className="td-title-readonly">{title}</span>
          {controls}
        </div>
        <div className="td-row-meta">{meta}</div>
        <div className="td-row-content">{children}</div>
      </div>
    </div>
  );
}

/** The Edit button that switches a panel to its form. */
export function EditButton({ className, onEdit, hoverProps }: { className: string; onEdit: () => void; hoverProps: HoverProps }) {
  return (
    <div className="td-row-actions">
      <button type="button" className={className} onClick={onEdit} {...hoverProps('Edit', 'Switch to edit mode.')}>
        Edit
      </button>
    </div>
  );
}

/** One labelled value of the meta row; `children` in place of a plain text value. */
export function MetaField({ label, value, children }: { label: string; value?: string; children?: ReactNode }) {
  return (
    <div className="td-meta-field">
      <span className="td-meta-label">{label}</span>
      {children ?? <span className="td-meta-value">{value}</span>}
    </div>
  );
}

/** A content column of text that is only read, with `empty` shown when there is none. */
export function ReadonlyText({ label, text, empty }: { label: string; text: string | undefined; empty: string }) {
  return (
    <div className="td-content-col">
      <span className="td-content-label">{label}</span>
      <div className="td-notes-readonly">{text || empty}</div>
    </div>
  );
}
