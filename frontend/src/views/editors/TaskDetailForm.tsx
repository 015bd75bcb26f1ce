import { useRef, useState, type Dispatch, type KeyboardEvent, type SetStateAction } from 'react';
import { newId } from '../../model/ids';
import type { ChecklistItem, Project, Task } from '../../model/types';
import type { PanelMode } from '../../store/state';
import { tagBadgeStyle } from '../TagBadge';
import type { HoverProps } from '../hover';
import { useOps } from '../../store/pageContext';
import { newTaskFields, tagFromInput, whenChoice, type TaskForm } from './taskForm';
import { DateField } from './DateField';

export interface TaskDetailFormProps {
  mode: PanelMode;
  /** None in create mode, and for a request whose task is gone. */
  task: Task | undefined;
  form: TaskForm;
  setForm: Dispatch<SetStateAction<TaskForm>>;
  dirty: boolean;
  save: () => void;
  projects: readonly Project[];
  tagColors: ReadonlyMap<string, string>;
  today: string;
  hoverProps: HoverProps;
}

export function TaskDetailForm({ mode, task, form, setForm, dirty, save, projects, tagColors, today, hoverProps }: TaskDetailFormProps) {
  const ops = useOps();
  const [tagText, setTagText] = useState('');
  const [newItemText, setNewItemText] = useState('');
  const creating = mode === 'create';
  const editing = mode === 'edit' && task !== undefined;
  const missing = !creating && task === undefined;
  const set = (patch: Partial<TaskForm>) => setForm((f) => ({ ...f, ...patch }));
  const setChecklist = (change: (list: ChecklistItem[]) => ChecklistItem[]) => setForm((f) => ({ ...f, checklist: change(f.checklist) }));

  const create = () => {
    const fields = newTaskFields(form);
    if (fields) ops.tasks.create(fields);
  };

  const addTag = (event: KeyboardEvent) => {
    if (event.key !== 'Enter') return;
    const label = tagFromInput(tagText, form.tags);
    if (label) {
      set({ tags: [...form.tags, label] });
      // The tag list keeps the label even if the form is cancelled later.
      ops.tags.ensure(label);
    }
    setTagText('');
  };

  const addItem = (event: KeyboardEvent) => {
    if (event.key !== 'Enter') return;
    const text = newItemText.trim();
    if (text) setChecklist((list) => [...list, { id: newId(), text, done: false }]);
    setNewItemText('');
  };

  const choice = whenChoice(form.when);
  const doneCount = form.checklist.filter((i) => i.done).length;

  return (
    <div className="task-detail">
      <div className="td-body">
        <div className="td-row-title">
          <input
            className="td-title-input"
            type="text"
            placeholder="Task title..."
            value={form.title}
            onChange={(e) => set({ title: e.target.value })}
            // A new task is started from the keyboard as often as with the mouse, and Tab
            // switches views, so the title takes the keys at once and Enter creates.
            autoFocus={creating}
            onKeyDown={(e) => {
              if (creating && e.key === 'Enter' && !e.nativeEvent.isComposing) create();
            }}
            {...hoverProps('Title', 'Edit the task title.')}
          />
          <div className="td-row-actions">
            {editing && (
              <button
                type="button"
                className="danger"
                onClick={() => ops.deletes.task(task.id)}
                {...hoverProps('Delete', 'Permanently delete this task.')}
              >
                Delete
              </button>
            )}
            {creating && (
              <button
                type="button"
                className="btn-primary"
                disabled={!form.title.trim()}
                onClick={create}
                {...hoverProps('Create', 'Save and create this new task.')}
              >
                Create
              </button>
            )}
            {editing && dirty && (
              <button
                type="button"
                className="btn-primary"
                onClick={() => {
                  save();
                  ops.panel.dismiss();
                }}
                {...hoverProps('Save', 'Save changes to this task.')}
              >
                Save
              </button>
            )}
            {missing ? (
              <button type="button" className="btn-secondary" onClick={ops.panel.dismiss} {...hoverProps('Close', 'Close the detail panel.')}>
                Close
              </button>
            ) : (
              <button type="button" className="btn-secondary" onClick={ops.panel.dismiss} {...hoverProps('Cancel', 'Close without saving.')}>
                Cancel
              </button>
            )}
          </div>
        </div>
        <div className="td-row-meta">
          <div className="td-meta-field">
            <span className="td-meta-label">When</span>
            <span className="td-when-group">
              <select
                className="td-input"
                aria-label="When"
                value={choice}
                onChange={(e) => set({ when: e.target.value === 'date' ? today : e.target.value })}
              >
                <option value="">Someday</option>
                <option value="Today">Today</option>
                <option value="date">Date...</option>
              </select>
              {choice === 'date' && <DateField label="When day" value={form.when} onChange={(when) => set({ when })} />}
            </span>
          </div>
          <div className="td-meta-field">
            <span className="td-meta-label">Deadline</span>
            <DateField label="Deadline" value={form.deadline} onChange={(deadline) => set({ deadline })} />
          </div>
          <div className="td-meta-field">
            <span className="td-meta-label">Project</span>
            <select className="td-input" aria-label="Project" value={form.projectId} onChange={(e) => set({ projectId: e.target.value })}>
              {projects.map((p) => (
                <option key={p.id} value={p.id}>
                  {p.title}
                </option>
              ))}
            </select>
          </div>
          <div className="td-meta-field">
            <span className="td-meta-label">Tags</span>
            <span className="td-tags">
              {form.tags.map((label) => (
                <button
                  key={label}
                  type="button"
                  className="td-tag td-tag-removable"
                  style={tagBadgeStyle(tagColors.get(label))}
                  aria-label={`Remove tag: ${label}`}
                  onClick={() => set({ tags: form.tags.filter((t) => t !== label) })}
                  {...hoverProps('Remove Tag', `Click to remove "${label}" from this task.`)}
                >
                  {label}
                  <span className="td-tag-x">×</span>
                </button>
              ))}
              <input
                className="td-tag-input"
                type="text"
                placeholder="add..."
                value={tagText}
                onChange={(e) => setTagText(e.target.value)}
                onKeyDown={addTag}
              />
            </span>
          </div>
        </div>
        <div className="td-row-content">
          <div className="td-content-col">
            <span className="td-content-label">Notes</span>
            <textarea className="td-textarea" aria-label="Notes" value={form.notes} onChange={(e) => set({ notes: e.target.value })} />
          </div>
          <div className="td-vdivider" />
          <div className="td-content-col">
            <span className="td-content-label">
              Checklist
              {form.checklist.length > 0 && <span className="td-check-count">{` (${doneCount}/${form.checklist.length})`}</span>}
            </span>
            <div className="td-checklist-list">
              {form.checklist.map((item) => (
                <ChecklistRow key={item.id} item={item} setChecklist={setChecklist} hoverProps={hoverProps} />
              ))}
            </div>
            <input
              className="td-checklist-add-input"
              type="text"
              placeholder="Add item..."
              value={newItemText}
              onChange={(e) => setNewItemText(e.target.value)}
              onKeyDown={addItem}
            />
          </div>
        </div>
      </div>
    </div>
  );
}

function ChecklistRow({
  item,
  setChecklist,
  hoverProps,
}: {
  item: ChecklistItem;
  setChecklist: (change: (list: ChecklistItem[]) => ChecklistItem[]) => void;
  hoverProps: HoverProps;
}) {
  const [draft, setDraft] = useState<string | null>(null);
  // Escape must not be undone by the blur that follows when the field goes away.
  const open = useRef(false);
  const update = (change: Partial<ChecklistItem>) => setChecklist((list) => list.map((i) => (i.id === item.id ? { ...i, ...change } : i)));
  const startEdit = () => {
    open.current = true;
    setDraft(item.text);
  };
  const finish = (commit: boolean) => {
    if (!open.current) return;
    open.current = false;
    const text = (draft ?? '').trim();
    if (commit && text && text !== item.text) update({ text });
    setDraft(null);
  };
  return (
    <div className="td-checklist-item">
      <input type="checkbox" aria-label={item.text} checked={item.done} onChange={() => update({ done: !item.done })} />
      {draft === null ? (
        <span
          className={item.done ? 'td-checklist-text strikethrough' : 'td-checklist-text'}
          role="button"
          tabIndex={0}
          onClick={startEdit}
          onKeyDown={(e) => {
            if (e.key !== 'Enter' && e.key !== ' ') return;
            e.preventDefault();
            startEdit();
          }}
        >
          {item.text}
        </span>
      ) : (
        <input
          className="td-checklist-edit-input"
          type="text"
          aria-label="Checklist item"
          autoFocus
          value={draft}
          onChange={(e) => setDraft(e.target.value)}
          onBlur={() => finish(true)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') finish(true);
            // Left to reach the page's own Escape handling, which closes the panel.
            else if (e.key === 'Escape') finish(false);
          }}
        />
      )}
      <button
        type="button"
        className="td-checklist-delete"
        onClick={() => setChecklist((list) => list.filter((i) => i.id !== item.id))}
        {...hoverProps('Delete Item', 'Remove this checklist item.')}
      >
        ×
      </button>
    </div>
  );
}
