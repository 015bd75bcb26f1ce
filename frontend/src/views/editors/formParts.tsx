import type { HoverProps } from '../hover';

/** The kind a form edits, as its texts name it. */
interface FormKind {
  /** "Area" or "Project". */
  noun: string;
  /** Prefix of the field ids, e.g. "area". */
  idPrefix: string;
}

interface FormHeaderProps extends FormKind {
  editing: boolean;
  savable: boolean;
  deleteHelp: string;
  onDelete?: (() => void) | undefined;
  onCancel: () => void;
  hoverProps: HoverProps;
}

/** "Create Area" / "Edit Project" with Delete (when given), Save and Cancel. */
export function FormHeader({ noun, editing, savable, deleteHelp, onDelete, onCancel, hoverProps }: FormHeaderProps) {
  return (
    <div className="panel-header">
      <span>
        {editing ? 'Edit' : 'Create'} {noun}
      </span>
      <div className="panel-actions">
        {onDelete && (
          <button type="button" className="danger" onClick={onDelete} {...hoverProps('Delete', deleteHelp)}>
            Delete
          </button>
        )}
        <button type="submit" className="btn-primary" disabled={!savable} {...hoverProps('Save', `Save ${noun.toLowerCase()} changes.`)}>
          Save
        </button>
        <button type="button" className="btn-secondary" onClick={onCancel} {...hoverProps('Cancel', 'Discard changes and close.')}>
          Cancel
        </button>
      </div>
    </div>
  );
}

interface TitleDescriptionProps extends FormKind {
  title: string;
  setTitle: (title: string) => void;
  description: string;
  setDescription: (description: string) => void;
  placeholder: string;
  descriptionHelp: string;
  /** A new record's form takes the keyboard in its title at once. */
  focusTitle: boolean;
  hoverProps: HoverProps;
}

/** The title field and the description box that both forms start with. */
export function TitleDescriptionFields(props: TitleDescriptionProps) {
  const { noun, idPrefix, title, setTitle, description, setDescription, placeholder, descriptionHelp, focusTitle, hoverProps } = props;
  return (
    <>
      <label className="td-meta-label" htmlFor={`${idPrefix}-title`}>
        {noun} title
      </label>
      <input
        id={`${idPrefix}-title`}
        className="td-input"
        type="text"
        value={title}
        onChange={(e) => setTitle(e.target.value)}
        autoFocus={focusTitle}
        {...hoverProps(`${noun} Title`, `The display name for this ${noun.toLowerCase()}.`)}
      />
      <label className="td-meta-label" htmlFor={`${idPrefix}-description`}>
        Description
      </label>
      <textarea
        id={`${idPrefix}-description`}
        className="panel-textarea"
        rows={2}
        placeholder={placeholder}
        value={description}
        onChange={(e) => setDescription(e.target.value)}
        {...hoverProps('Description', descriptionHelp)}
      />
    </>
  );
}
