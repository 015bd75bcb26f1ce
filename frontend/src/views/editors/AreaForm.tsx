import { useState, type FormEvent } from 'react';
import type { Area } from '../../model/types';
import type { AreaForm as AreaFields } from '../../store/ops/areas';
import type { HoverProps } from '../hover';
import { ColorSwatches } from './ColorSwatches';

export interface AreaFormProps {
  area: Area | undefined;
  onSave: (fields: AreaFields) => void;
  onDelete?: (() => void) | undefined;
  onCancel: () => void;
  hoverProps: HoverProps;
}

export function AreaForm({ area, onSave, onDelete, onCancel, hoverProps }: AreaFormProps) {
  const [title, setTitle] = useState(area?.title ?? '');
  const [color, setColor] = useState(area?.color ?? 'teal');
  const [description, setDescription] = useState(area?.description ?? '');

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const trimmed = title.trim();
    if (!trimmed) return;
    onSave({ id: area?.id, title: trimmed, color, description: description.trim() || undefined });
  };

  return (
    <form className="panel-form" onSubmit={submit}>
      <div className="panel-header">
        <span>{area ? 'Edit' : 'Create'} Area</span>
        <div className="panel-actions">
          {onDelete && (
            <button type="button" className="danger" onClick={onDelete} {...hoverProps('Delete', '')}>
              Delete
            </button>
          )}
          <button type="submit" className="btn-primary" disabled={!title.trim()} {...hoverProps('Save', 'Save area changes.')}>
            Save
          </button>
          <button type="button" className="btn-secondary" onClick={onCancel} {...hoverProps('Cancel', 'Discard changes and close.')}>
            Cancel
          </button>
        </div>
      </div>
      <div className="panel-columns">
        <div className="panel-col">
          <label className="td-meta-label" htmlFor="area-title">
            Area title
          </label>
          <input
            id="area-title"
            className="td-input"
            type="text"
            value={title}
            onChange={(e) => setTitle(e.target.value)}
            {...hoverProps('Area Title', 'The display name for this area.')}
          />
          <label className="td-meta-label" htmlFor="area-description">
            Description
          </label>
          <textarea
            id="area-description"
            className="panel-textarea"
            rows={2}
            placeholder="What is this area for?"
            value={description}
            onChange={(e) => setDescription(e.target.value)}
            {...hoverProps('Description', "Optional description of this area's purpose.")}
          />
        </div>
        <div className="panel-col" {...hoverProps('Color', "Choose a color for this area's sidebar accent.")}>
          <span className="td-meta-label">Color</span>
          <ColorSwatches value={color} onChange={setColor} kind="area" hoverProps={hoverProps} />
        </div>
      </div>
    </form>
  );
}
