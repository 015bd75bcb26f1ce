import { act, cleanup, fireEvent, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { inboxArea, makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';

afterEach(cleanup);

const panel = () => within(document.querySelector<HTMLElement>('.detail-panel')!);
const areas = [makeArea({ id: 'a1', title: 'Work', sortOrder: 1 }), makeArea({ id: 'a2', title: 'Home', sortOrder: 2, description: 'House' })];

describe('the area form', () => {
  it('creates a teal area by default and sends the trimmed fields', async () => {
    const { view, changes } = await renderApp({ areas });
    fireEvent.click(view.getByText('+ Area'));
    const p = panel();
    expect(p.getByText('Create Area')).toBeTruthy();
    expect(p.getByRole('button', { name: 'teal' }).classList.contains('active')).toBe(true);
    expect((p.getByText('Save') as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(p.getByLabelText('Area title'), { target: { value: ' Health ' } });
    fireEvent.click(p.getByRole('button', { name: 'violet' }));
    fireEvent.submit(p.getByLabelText('Area title'));
    const [[method, area]] = changes() as [[string, Record<string, unknown>]];
    expect(method).toBe('createArea');
    expect(area).toMatchObject({ title: 'Health', color: 'violet', collapsed: false, sortOrder: 3 });
    expect(area).not.toHaveProperty('description');
    expect(view.getByText('Health')).toBeTruthy();
  });

  it('sends an emptied description as cleared', async () => {
    const { view, changes } = await renderApp({ areas });
    fireEvent.click(view.container.querySelector('[data-area-id="a2"] .gear-btn')!);
    const p = panel();
    expect(p.getByText('Edit Area')).toBeTruthy();
    fireEvent.change(p.getByLabelText('Description'), { target: { value: '  ' } });
    fireEvent.click(p.getByText('Save'));
    expect(changes()).toEqual([['updateArea', 'a2', { title: 'Home', color: 'amber', description: null }]]);
  });
});

describe('the project form', () => {
  it('preselects the area of its "+ Project" button, offers no Inbox, starts slate', async () => {
    const { view, changes } = await renderApp({ areas });
    fireEvent.click(within(view.container.querySelector<HTMLElement>('[data-area-id="a2"]')!).getByText('+ Project'));
    const p = panel();
    const select = p.getByLabelText('Area') as HTMLSelectElement;
    expect(select.value).toBe('a2');
    expect([...select.options].map((o) => o.value)).toEqual(['a1', 'a2']);
    expect(p.getByRole('button', { name: 'slate' }).classList.contains('active')).toBe(true);
    fireEvent.change(p.getByLabelText('Project title'), { target: { value: 'Roof' } });
    fireEvent.click(p.getByText('Save'));
    expect(changes()[0]).toMatchObject(['createProject', { title: 'Roof', areaId: 'a2', color: 'slate', archived: false, sortOrder: 1 }]);
  });

  it('shows a project with its open and done counts, then edits it in place', async () => {
    const projects = [makeProject({ id: 'p1', areaId: 'a1', title: 'Launch' })];
    const statuses = ['open', 'open', 'in_progress', 'completed', 'cancelled'] as const;
    const tasks = statuses.map((status) => makeTask({ projectId: 'p1', status }));
    const { view, changes } = await renderApp({ areas, projects, tasks });
    fireEvent.click(within(view.container.querySelector<HTMLElement>('.sidebar')!).getByText('Launch'));
    const p = panel();
    expect(p.getByText('3 open, 1 done')).toBeTruthy();
    expect(p.getByText('No description.')).toBeTruthy();
    fireEvent.click(p.getByText('Edit'));
    expect(p.getByText('Edit Project')).toBeTruthy();
    fireEvent.change(p.getByLabelText('Area'), { target: { value: 'a2' } });
    fireEvent.click(p.getByText('Save'));
    expect(changes()).toEqual([['updateProject', 'p1', { title: 'Launch', areaId: 'a2', color: 'teal', description: null }]]);
  });

  it('opens a project kept in the Inbox area from the sidebar, shows its area and moves it out', async () => {
    const projects = [makeProject({ id: 'p-garden', areaId: inboxArea.id, title: 'Garden' })];
    const { view, changes } = await renderApp({ areas, projects });
    fireEvent.click(within(view.container.querySelector<HTMLElement>(`.sidebar [data-area-id="${inboxArea.id}"]`)!).getByText('Garden'));
    const p = panel();
    fireEvent.click(p.getByText('Edit'));
    const select = p.getByLabelText('Area') as HTMLSelectElement;
    expect(select.value).toBe(inboxArea.id);
    expect([...select.options].map((o) => o.value)).toEqual([inboxArea.id, 'a1', 'a2']);
    fireEvent.change(select, { target: { value: 'a1' } });
    fireEvent.click(p.getByText('Save'));
    expect(changes()).toEqual([['updateProject', 'p-garden', { title: 'Garden', areaId: 'a1', color: 'teal', description: null }]]);
  });
});

describe('a new record’s form', () => {
  const projects = [makeProject({ id: 'p1', areaId: 'a1', title: 'Launch' })];
  it.each([
    { kind: 'area', open: 'newArea', field: 'Area title', edit: { type: 'area', mode: 'edit', id: 'a1' } },
    { kind: 'project', open: 'newProject', field: 'Project title', edit: { type: 'project', mode: 'edit', id: 'p1' } },
  ] as const)('takes the keyboard in its title for a new $kind, not when editing one', async ({ open, field, edit }) => {
    const app = await renderApp({ areas, projects });
    act(() => void app.perform(open));
    expect(document.activeElement).toBe(panel().getByLabelText(field));
    act(() => app.ops().panel.open({ type: 'none' }));
    act(() => app.ops().panel.open(edit));
    expect(document.activeElement).not.toBe(panel().getByLabelText(field));
  });
});
