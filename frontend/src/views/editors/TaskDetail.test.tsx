import { act, cleanup, fireEvent, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID, type Task } from '../../model/types';
import { currentDay } from '../../rules/days';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { card, column, renderApp } from '../../testing/renderApp';
import { baselineOf, formFromTask, formPatch, isFormDirty } from './taskForm';

afterEach(cleanup);

const areas = [makeArea({ id: 'a1', title: 'Work' })];
const projects = [makeProject({ id: 'p1', areaId: 'a1', title: 'Launch' }), makeProject({ id: 'p2', areaId: 'a1', title: 'Hiring' })];
const task = makeTask({
  id: 't1',
  projectId: 'p1',
  title: 'Write copy',
  when: '2030-05-02',
  deadline: '2030-06-01',
  notes: 'first draft',
  tags: ['design'],
  checklist: [
    { id: 'c1', text: 'outline', done: false },
    { id: 'c2', text: 'draft', done: false },
    { id: 'c3', text: 'review', done: false },
  ],
});

const panel = () => within(document.querySelector<HTMLElement>('.detail-panel')!);

async function openEditor(t: Task = task) {
  const app = await renderApp({ areas, projects, tasks: [t] });
  fireEvent.click(card(t.id));
  fireEvent.click(panel().getByText('Edit'));
  app.clear();
  return app;
}

describe('the task editor', () => {
  it('saves only the changed keys, emptied fields as null, and the checklist as item updates', async () => {
    const { changes } = await openEditor();
    const p = panel();
    fireEvent.change(p.getByPlaceholderText('Task title...'), { target: { value: '  Write better copy ' } });
    fireEvent.change(p.getByLabelText('Notes'), { target: { value: '' } });
    fireEvent.change(p.getByLabelText('Deadline'), { target: { value: '' } });
    const boxes = p.getAllByRole('checkbox');
    fireEvent.click(boxes[0]!);
    fireEvent.click(boxes[1]!);
    fireEvent.click(p.getByText('review'));
    const edit = p.getByDisplayValue('review');
    fireEvent.change(edit, { target: { value: ' proofread ' } });
    fireEvent.keyDown(edit, { key: 'Enter' });
    fireEvent.click(p.getByText('Save'));
    expect(changes()).toEqual([
      ['updateTask', 't1', { title: 'Write better copy', deadline: null, notes: null }],
      ['updateChecklistItem', 't1', 'c1', { text: 'outline', done: true }],
      ['updateChecklistItem', 't1', 'c2', { text: 'draft', done: true }],
      ['updateChecklistItem', 't1', 'c3', { text: 'proofread', done: false }],
    ]);
    expect(document.querySelector('.task-detail')).toBeNull();
    expect(card('t1').querySelector('.card-title')!.textContent).toBe('Write better copy');
  });

  it('offers Save only while the form differs, and never sends a blank title', async () => {
    const { changes } = await openEditor();
    const p = panel();
    expect(p.queryByText('Save')).toBeNull();
    fireEvent.change(p.getByPlaceholderText('Task title...'), { target: { value: '   ' } });
    fireEvent.change(p.getByLabelText('Project'), { target: { value: 'p2' } });
    fireEvent.click(p.getByText('Save'));
    expect(changes()).toEqual([['updateTask', 't1', { projectId: 'p2' }]]);
    expect(within(column('p2')).getByText('Write copy')).toBeTruthy();
  });

  it('fills in today for "Date..." and shows "Someday" once the date field is cleared', async () => {
    const { changes } = await openEditor(makeTask({ id: 't1', projectId: 'p1', title: 'Undated' }));
    const p = panel();
    const when = p.getByLabelText('When') as HTMLSelectElement;
    expect(when.value).toBe('');
    fireEvent.change(when, { target: { value: 'date' } });
    expect((p.getByLabelText('When day') as HTMLInputElement).value).toBe(currentDay());
    fireEvent.change(p.getByLabelText('When day'), { target: { value: '' } });
    expect(when.value).toBe('');
    expect(p.queryByLabelText('When day')).toBeNull();
    fireEvent.change(when, { target: { value: 'Today' } });
    fireEvent.click(p.getByText('Save'));
    expect(changes()).toEqual([['updateTask', 't1', { when: 'Today' }]]);
  });

  it('adds typed tags trimmed and lower-cased once, defines new labels at once, and Cancel keeps the task', async () => {
    const { changes } = await openEditor();
    const p = panel();
    const field = p.getByPlaceholderText('add...') as HTMLInputElement;
    fireEvent.change(field, { target: { value: ' Urgent ' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    fireEvent.change(field, { target: { value: 'urgent' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(field.value).toBe('');
    fireEvent.change(field, { target: { value: 'Brand-new' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(p.getAllByRole('button', { name: /^Remove tag: / }).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Remove tag: design',
      'Remove tag: urgent',
      'Remove tag: brand-new',
    ]);
    fireEvent.click(p.getByRole('button', { name: 'Remove tag: design' }));
    fireEvent.click(p.getByText('Cancel'));
    // "urgent" is one of the tags the page offers before the store has any.
    expect(changes()).toEqual([['createTag', { label: 'brand-new', color: '#b07cff' }]]);
    expect(document.querySelector('.task-detail')).toBeNull();
  });

  it('creates a task in the column it was asked from, only with a title', async () => {
    const { view, changes } = await renderApp({ areas, projects, tasks: [] }, { hideEmptyColumns: false });
    fireEvent.click(within(column(INBOX_PROJECT_ID)).getByText('+'));
    const p = panel();
    expect((p.getByLabelText('Project') as HTMLSelectElement).value).toBe(INBOX_PROJECT_ID);
    expect((p.getByText('Create') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(p.getByPlaceholderText('Task title...'), { target: { value: ' Plan trip ' } });
    const add = p.getByPlaceholderText('Add item...');
    fireEvent.change(add, { target: { value: ' tickets ' } });
    fireEvent.keyDown(add, { key: 'Enter' });
    fireEvent.click(p.getByText('Create'));
    const [[method, created]] = changes() as [[string, Task]];
    expect(method).toBe('createTask');
    expect(created).toMatchObject({ title: 'Plan trip', projectId: INBOX_PROJECT_ID, status: 'open', tags: [], sortOrder: 0 });
    expect(created.checklist.map((i) => [i.text, i.done])).toEqual([['tickets', false]]);
    expect(created).not.toHaveProperty('when');
    expect(created).not.toHaveProperty('notes');
    expect(within(column(INBOX_PROJECT_ID)).getByText('Plan trip')).toBeTruthy();
    expect(view.container.querySelector('.task-detail')).toBeNull();
  });

  it('creates a task from the keyboard alone: the new form takes the keys and Enter creates', async () => {
    const { view, changes } = await renderApp({ areas, projects, tasks: [] }, { hideEmptyColumns: false });
    fireEvent.click(within(column(INBOX_PROJECT_ID)).getByText('+'));
    const title = panel().getByPlaceholderText('Task title...');
    expect(document.activeElement).toBe(title);
    fireEvent.keyDown(title, { key: 'Enter' });
    expect(changes()).toEqual([]);
    fireEvent.change(title, { target: { value: 'Call the printer' } });
    fireEvent.keyDown(title, { key: 'Enter', isComposing: true });
    expect(changes()).toEqual([]);
    fireEvent.keyDown(title, { key: 'Enter' });
    expect(changes()).toEqual([['createTask', expect.objectContaining({ title: 'Call the printer', projectId: INBOX_PROJECT_ID })]]);
    expect(view.container.querySelector('.task-detail')).toBeNull();
  });

  it('leaves the focus where it is and Enter in the title to the field when editing', async () => {
    const { changes } = await openEditor();
    const title = panel().getByPlaceholderText('Task title...');
    expect(document.activeElement).not.toBe(title);
    fireEvent.change(title, { target: { value: 'Write better copy' } });
    fireEvent.keyDown(title, { key: 'Enter' });
    expect(changes()).toEqual([]);
    expect(document.querySelector('.task-detail')).not.toBeNull();
  });

  it('takes dates changed elsewhere into the open form and keeps its other edits', async () => {
    const { ops, changes } = await openEditor();
    const p = panel();
    fireEvent.change(p.getByPlaceholderText('Task title...'), { target: { value: 'Retitled' } });
    fireEvent.change(p.getByLabelText('Deadline'), { target: { value: '2030-07-07' } });
    act(() => ops().tasks.change('t1', { when: 'Today', deadline: '2030-06-15' }));
    expect((p.getByLabelText('When') as HTMLSelectElement).value).toBe('Today');
    expect((p.getByLabelText('Deadline') as HTMLInputElement).value).toBe('2030-06-15');
    fireEvent.click(p.getByText('Save'));
    expect(changes().at(-1)).toEqual(['updateTask', 't1', { title: 'Retitled' }]);
    expect(ops().history.undo()).toBe('Update "Write copy"');
  });

  it('lends the root a handle that reports and saves unsaved changes', async () => {
    const { ops, changes } = await openEditor();
    const handle = ops().editors.taskEditor()!;
    expect(handle.isDirty()).toBe(false);
    fireEvent.change(panel().getByLabelText('Notes'), { target: { value: 'second draft' } });
    expect(handle.isDirty()).toBe(true);
    act(() => handle.save());
    expect(changes()).toEqual([['updateTask', 't1', { notes: 'second draft' }]]);
    expect(handle.isDirty()).toBe(false);
    fireEvent.click(panel().getByText('Cancel'));
    expect(ops().editors.taskEditor()).toBeNull();
  });

  it('drops the edits on Discard, so the form is the task again and nothing more is asked', async () => {
    const { ops, changes } = await openEditor();
    const handle = ops().editors.taskEditor()!;
    fireEvent.change(panel().getByPlaceholderText('Task title...'), { target: { value: 'Typed' } });
    act(() => handle.discard!());
    expect(handle.isDirty()).toBe(false);
    expect((panel().getByPlaceholderText('Task title...') as HTMLInputElement).value).toBe('Write copy');
    expect(changes()).toEqual([]);
  });

  it('asks before another card replaces an edited title; Save stores it and shows the other card', async () => {
    const other = makeTask({ id: 't2', projectId: 'p1', title: 'Other', sortOrder: 1 });
    const app = await renderApp({ areas, projects, tasks: [task, other] });
    fireEvent.click(card('t1'));
    fireEvent.click(panel().getByText('Edit'));
    app.clear();
    fireEvent.change(panel().getByPlaceholderText('Task title...'), { target: { value: 'Final copy' } });
    fireEvent.click(card('t2'));
    expect(document.querySelector('.confirm-message')?.textContent).toBe('Save unsaved changes?');
    fireEvent.click(within(document.querySelector<HTMLElement>('.confirm-dialog')!).getByText('Save'));
    expect(app.changes()).toEqual([['updateTask', 't1', { title: 'Final copy' }]]);
    expect(app.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 't2' });
  });

  it('creates the new task when its unsaved form is saved from the question', async () => {
    const app = await renderApp({ areas, projects, tasks: [task] });
    act(() => app.ops().panel.open({ type: 'task', mode: 'create', projectId: 'p1' }));
    fireEvent.change(panel().getByPlaceholderText('Task title...'), { target: { value: 'Brand new' } });
    act(() => app.ops().panel.open({ type: 'tags' }));
    fireEvent.click(within(document.querySelector<HTMLElement>('.confirm-dialog')!).getByText('Save'));
    expect(app.state().entities.tasks.map((t) => t.title)).toEqual(['Write copy', 'Brand new']);
    expect(app.state().shown.panel).toEqual({ type: 'tags' });
  });

  it('changes the status at once in view mode and closes the panel on completion', async () => {
    const { changes } = await renderApp({ areas, projects, tasks: [task] });
    fireEvent.click(card('t1'));
    const p = panel();
    fireEvent.click(p.getAllByRole('checkbox')[1]!);
    fireEvent.change(p.getByLabelText('Task status'), { target: { value: 'in_progress' } });
    expect(card('t1').classList.contains('task-active')).toBe(true);
    fireEvent.change(p.getByLabelText('Task status'), { target: { value: 'completed' } });
    expect(document.querySelector('.task-detail')).toBeNull();
    expect(changes()).toEqual([
      ['updateChecklistItem', 't1', 'c2', { done: true }],
      ['updateTask', 't1', { status: 'in_progress' }],
      ['updateTask', 't1', { status: 'completed' }],
    ]);
  });
});

describe('the form data', () => {
  it('counts a change of tag order as a change and puts it in the patch', () => {
    const t = makeTask({ tags: ['a', 'b'] });
    const form = formFromTask(t, []);
    const baseline = baselineOf(form);
    const reordered = { ...form, tags: ['b', 'a'] };
    expect(isFormDirty(form, baseline, true)).toBe(false);
    expect(isFormDirty(reordered, baseline, true)).toBe(true);
    expect(formPatch(reordered, baseline)).toEqual({ tags: ['b', 'a'] });
  });

  it('sends a title only when the user changed it, and then trimmed', () => {
    const padded = formFromTask(makeTask({ title: '  Call Anna ' }), []);
    const baseline = baselineOf(padded);
    expect(formPatch({ ...padded, notes: 'about the lease' }, baseline)).toEqual({ notes: 'about the lease' });
    expect(formPatch({ ...padded, title: '  Call Anna back ' }, baseline)).toEqual({ title: 'Call Anna back' });
    expect(formPatch({ ...padded, title: '   ' }, baseline)).toEqual({});
  });

  it('starts a new task in the requested project, else the first one', () => {
    expect(formFromTask(undefined, [{ id: 'x' }, { id: 'y' }], 'y').projectId).toBe('y');
    expect(formFromTask(undefined, [{ id: 'x' }]).projectId).toBe('x');
    expect(formFromTask(undefined, []).projectId).toBe('');
  });
});
