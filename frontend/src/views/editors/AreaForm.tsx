import { useState, type FormEvent } from 'react';
import type { Area } from '../../model/types';
import type { AreaFields } from '../../store/ops/areas';
import type { HoverProps } from '../hover';
import { ColorSwatches, colorNameSwatches } from '../ColorSwatches';
import { FormHeader, TitleDescriptionFields } from './formParts';

const areaSwatches = colorNameSwatches('area');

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
      <FormHeader
        noun="Area"
        idPrefix="area"
        editing={area !== undefined}
        savable={title.trim() !== ''}
        deleteHelp=""
        onDelete={onDelete}
        onCancel={onCancel}
        hoverProps={hoverProps}
      />
      <div className="panel-columns">
        <div className="panel-col">
          <TitleDescriptionFields
            noun="Area"
            idPrefix="area"
            title={title}
            setTitle={setTitle}
            description={description}
            setDescription={setDescription}
            placeholder="What is this area for?"
            descriptionHelp="Optional description of this area's purpose."
            focusTitle={area === undefined}
            hoverProps={hoverProps}
          />
        </div>
        <div className="panel-col" {...hoverProps('Color', "Choose a color for this area's sidebar accent.")}>
          <span className="td-meta-label">Color</span>
          <ColorSwatches swatches={areaSwatches} value={color} onChange={setColor} hoverProps={hoverProps} />
        </div>
      </div>
    </form>
  );
}
