import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { Task, TaskStatus } from '../../model/types';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { card, renderApp } from '../../testing/renderApp';

afterEach(cleanup);

const areas = [makeArea({ id: 'a1', title: 'Work' })];
const projects = [
  makeProject({ id: 'p1', areaId: 'a1', title: 'Launch' }),
  makeProject({ id: 'p2', areaId: 'a1', title: 'Hiring', color: 'violet' }),
  makeProject({ id: 'p3', areaId: 'a1', title: 'Old', archived: true }),
];

async function menuFor(task: Task, at = { clientX: 40, clientY: 50 }) {
  // Finished tasks are listed only by the Logbook filter.
  const navFilter = task.status === 'completed' || task.status === 'cancelled' ? 'logbook' : 'anytime';
  const app = await renderApp({ areas, projects, tasks: [task] }, { hideEmptyColumns: false, navFilter });
  fireEvent.contextMenu(card(task.id), at);
  return app;
}

const menu = () => document.querySelector<HTMLElement>('.context-menu');
const itemTexts = () => [...menu()!.querySelectorAll('.context-menu-item, .context-menu-sep')].map((el) => el.textContent || '—');

describe('the task context menu', () => {
  const cases: { status: TaskStatus; when?: string; items: string[] }[] = [
    { status: 'open', items: ['Move to Today', '—', 'Start', 'Complete', 'Cancel', '—', 'Move to Project ▸', '—', 'Delete'] },
    {
      status: 'in_progress',
      when: 'Today',
      items: ['Remove from Today', '—', 'Pause', 'Complete', 'Cancel', '—', 'Move to Project ▸', '—', 'Delete'],
    },
    { status: 'paused', items: ['Move to Today', '—', 'Resume', 'Complete', 'Cancel', '—', 'Move to Project ▸', '—', 'Delete'] },
    { status: 'completed', items: ['Move to Today', '—', 'Cancel', 'Reopen', '—', 'Move to Project ▸', '—', 'Delete'] },
    { status: 'cancelled', items: ['Move to Today', '—', 'Start', 'Complete', 'Reopen', '—', 'Move to Project ▸', '—', 'Delete'] },
  ];
  it.each(cases)('shows for a $status task (when $when) the items that apply', async ({ status, when, items }) => {
    await menuFor(makeTask({ id: 't1', projectId: 'p1', status, ...(when ? { when } : {}) }));
    expect(itemTexts()).toEqual(items);
    expect(menu()!.getAttribute('role')).toBe('menu');
  });

  it.each([
    { label: 'Move to Today', task: { when: '2026-01-02' }, sent: { when: 'Today' } },
    { label: 'Remove from Today', task: { when: 'Today' }, sent: { when: null } },
    { label: 'Start', task: {}, sent: { status: 'in_progress' } },
    { label: 'Complete', task: {}, sent: { status: 'completed' } },
  ])('$label closes the menu and sends the change as one undo entry', async ({ label, task, sent }) => {
    const app = await menuFor(makeTask({ id: 't1', projectId: 'p1', ...task }));
    app.clear();
    fireEvent.click(within(menu()!).getByText(label));
    expect(menu()).toBeNull();
    expect(app.changes()).toEqual([['updateTask', 't1', sent]]);
    act(() => void app.perform('undo'));
    expect(app.state().entities.tasks[0]).toMatchObject(task);
  });

  it('opens at the pointer but keeps its size away from the right and bottom edges', async () => {
    await menuFor(makeTask({ id: 't1', projectId: 'p1' }), { clientX: window.innerWidth - 5, clientY: window.innerHeight - 5 });
    expect(menu()!.style.left).toBe(`${window.innerWidth - 200}px`);
    expect(menu()!.style.top).toBe(`${window.innerHeight - 300}px`);
    cleanup();
    await menuFor(makeTask({ id: 't2', projectId: 'p1' }), { clientX: 30, clientY: 60 });
    expect([menu()!.style.left, menu()!.style.top]).toEqual(['30px', '60px']);
  });

  it('moves the focus with the arrow keys, wrapping at both ends, and closes on Escape', async () => {
    await menuFor(makeTask({ id: 't1', projectId: 'p1' }));
    const focused = () => document.activeElement?.textContent;
    const press = (key: string) => fireEvent.keyDown(document.activeElement!, { key });
    press('ArrowUp');
    expect(focused()).toBe('Delete');
    press('ArrowDown');
    expect(focused()).toBe('Move to Today');
    press('ArrowDown');
    expect(focused()).toBe('Start');
    press('ArrowUp');
    press('ArrowUp');
    expect(focused()).toBe('Delete');
    press('Escape');
    expect(menu()).toBeNull();
  });

  it('closes on a click elsewhere but not on a click inside', async () => {
    await menuFor(makeTask({ id: 't1', projectId: 'p1' }));
    fireEvent.click(menu()!);
    expect(menu()).not.toBeNull();
    fireEvent.click(document.body);
    expect(menu()).toBeNull();
  });

  it('lists the projects other than the Inbox and archived ones, marks the current one, and moves the task', async () => {
    const app = await menuFor(makeTask({ id: 't1', projectId: 'p1' }));
    fireEvent.mouseEnter(within(menu()!).getByText('Move to Project ▸'));
    const submenu = menu()!.querySelector<HTMLElement>('.context-submenu')!;
    const rows = [...submenu.querySelectorAll('.context-menu-item')];
    expect(rows.map((r) => [r.textContent, r.classList.contains('context-menu-active')])).toEqual([
      ['Launch', true],
      ['Hiring', false],
    ]);
    fireEvent.mouseEnter(rows[1]!);
    expect(app.state().shown.hoverInfo).toEqual({ title: 'Hiring', body: 'Move task to Hiring.' });
    app.clear();
    fireEvent.click(rows[1]!);
    expect(app.changes()).toEqual([['updateTask', 't1', { projectId: 'p2' }]]);
    expect(menu()).toBeNull();
  });

  it('shows nothing once its task is gone', async () => {
    const app = await menuFor(makeTask({ id: 't1', projectId: 'p1' }));
    act(() => app.ops().tasks.applyPatch('t1', { title: 'kept' }));
    expect(menu()).not.toBeNull();
    act(() => app.ops().deletes.taskAtOnce('t1'));
    expect(menu()).toBeNull();
  });
});

describe('deleting from the context menu', () => {
  it('asks, deletes as one undo entry, and closes the panel that showed the task', async () => {
    const app = await menuFor(makeTask({ id: 't1', projectId: 'p1', title: 'Ship' }));
    act(() => app.ops().panel.open({ type: 'task', mode: 'view', id: 't1' }));
    app.clear();
    fireEvent.contextMenu(card('t1'), { clientX: 10, clientY: 10 });
    fireEvent.click(within(menu()!).getByText('Delete'));
    expect(screen.getByText('Delete "Ship"?')).toBeTruthy();
    expect(app.changes()).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    expect(app.changes()).toEqual([['deleteTask', 't1']]);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
    act(() => void app.perform('undo'));
    expect(app.state().entities.tasks.map((t) => t.title)).toEqual(['Ship']);
    expect(app.changes()).toEqual([
      ['deleteTask', 't1'],
      ['createTask', expect.objectContaining({ id: 't1', title: 'Ship' })],
    ]);
  });

  it('offers to save the open editor first when it holds changes', async () => {
    const app = await menuFor(makeTask({ id: 't1', projectId: 'p1', title: 'Ship' }));
    act(() => app.ops().panel.open({ type: 'task', mode: 'edit', id: 't1' }));
    fireEvent.change(screen.getByDisplayValue('Ship'), { target: { value: 'Ship soon' } });
    fireEvent.contextMenu(card('t1'), { clientX: 10, clientY: 10 });
    fireEvent.click(within(menu()!).getByText('Delete'));
    expect(screen.getByText('Discard unsaved changes and delete "Ship"?')).toBeTruthy();
    app.clear();
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Confirmation' })).getByRole('button', { name: 'Save' }));
    expect(app.changes()).toEqual([
      ['updateTask', 't1', { title: 'Ship soon' }],
      ['deleteTask', 't1'],
    ]);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
  });
});
