import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { tagPalette } from '../../model/tables';
import type { TagDef, Task } from '../../model/types';
import type { FormHandle } from '../../store/state';
import { addTag, workingTags, type TagEntry } from '../../rules/tagEdits';
import { ColorSwatches, tagSwatches } from '../ColorSwatches';
import { PanelHeader } from '../detail/PanelHeader';
import type { HoverProps } from '../hover';

export interface TagManagerProps {
  tags: readonly TagDef[];
  tasks: readonly Task[];
  /** Saves the working list against the list the panel opened with; false when it was refused. */
  onSave: (opened: readonly TagDef[], entries: readonly TagEntry[]) => boolean;
  onCancel: () => void;
  /** Lends the page the manager's handle while it is shown, and takes it back with null. */
  registerForm?: (handle: FormHandle | null) => void;
  hoverProps: HoverProps;
}

/** "Manage Tags": edits a copy of the whole tag list; nothing is sent before Save. */
export function TagManager({ tags, tasks, onSave, onCancel, registerForm, hoverProps }: TagManagerProps) {
  const [opened] = useState(tags);
  const [entries, setEntries] = useState<TagEntry[]>(() => workingTags(tags));
  const latest = useRef(entries);
  latest.current = entries;

  useEffect(() => {
    if (!registerForm) return;
    const untouched = JSON.stringify(workingTags(opened));
    registerForm({
      isDirty: () => JSON.stringify(latest.current) !== untouched,
      save: () => onSave(opened, latest.current),
    });
    return () => registerForm(null);
  }, [registerForm, onSave, opened]);
  const [selected, setSelected] = useState<number | null>(null);
  const [newLabel, setNewLabel] = useState('');
  const [newColor, setNewColor] = useState(tagPalette[0]!);

  const edit = (index: number, change: Partial<TagEntry>) => setEntries((list) => list.map((e, i) => (i === index ? { ...e, ...change } : e)));
  const remove = (index: number) => {
    setEntries((list) => list.filter((_, i) => i !== index));
    if (selected === index) setSelected(null);
    else if (selected !== null && selected > index) setSelected(selected - 1);
  };
  const add = () => {
    const added = addTag(entries, newLabel, newColor);
    if (!added) return;
    setEntries(added.entries);
    setNewLabel('');
    setNewColor(added.nextColor);
  };

  const current = selected === null ? undefined : entries[selected];
  const held = current ? tasks.filter((t) => t.tags.includes(current.label)).length : 0;

  return (
    <div className="panel-form tags-form-horizontal">
      <PanelHeader
        title="Manage Tags"
        saveHelp="Save all tag changes."
        cancelHelp="Discard changes and close."
        onSave={() => onSave(opened, entries)}
        onCancel={onCancel}
        hoverProps={hoverProps}
      />
      <div className="tags-chip-area">
        {entries.map((entry, index) => (
          <div
            key={index}
            className={index === selected ? 'tags-chip selected' : 'tags-chip'}
            style={
              {
                background: `${entry.color}33`,
                '--tag-color': entry.color,
                borderColor: index === selected ? entry.color : 'transparent',
              } as CSSProperties
            }
            {...hoverProps(entry.label, "Click to edit this tag's color. Use × to delete.")}
          >
            <span className="tags-chip-dot" style={{ background: entry.color }} onClick={() => setSelected(index === selected ? null : index)} />
            <span className="tags-chip-label" onClick={() => setSelected(index === selected ? null : index)}>
              {entry.label}
            </span>
            <button
              type="button"
              className="tags-chip-x"
              aria-label={`Delete ${entry.label}`}
              onClick={() => remove(index)}
              {...hoverProps('Delete Tag', `Remove the "${entry.label}" tag.`)}
            >
              ×
            </button>
          </div>
        ))}
      </div>
      <div className="tags-editor-row">
        {current && selected !== null ? (
          <>
            <input
              className="tag-edit-label"
              aria-label="Tag label"
              value={current.label}
              onChange={(event) => edit(selected, { label: event.target.value.toLowerCase() })}
            />
            <ColorSwatches
              swatches={tagSwatches}
              small
              value={current.color}
              onChange={(color) => edit(selected, { color })}
              hoverProps={hoverProps}
            />
            <span className="tag-edit-count">
              {held} task{held === 1 ? '' : 's'}
            </span>
          </>
        ) : (
          <>
            <input
              className="tag-edit-label"
              aria-label="New tag"
              placeholder="new tag..."
              value={newLabel}
              onChange={(event) => setNewLabel(event.target.value.toLowerCase())}
              onKeyDown={(event) => {
                if (event.key === 'Enter') add();
              }}
            />
            <ColorSwatches swatches={tagSwatches} small value={newColor} onChange={setNewColor} hoverProps={hoverProps} />
            <button type="button" className="settings-action-btn" aria-label="Add new tag" onClick={add} {...hoverProps('Add Tag', 'Add new tag.')}>
              +
            </button>
          </>
        )}
      </div>
    </div>
  );
}
