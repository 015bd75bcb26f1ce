import { act, cleanup, fireEvent, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID, type Task } from '../../model/types';
import { addDays, currentDay, shortDate } from '../../rules/days';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { card, column, columnIds, renderApp } from '../../testing/renderApp';

afterEach(cleanup);

const today = currentDay();
const areas = [makeArea({ id: 'a1', title: 'Work', sortOrder: 2 }), makeArea({ id: 'a2', title: 'Home', sortOrder: 1 })];
const projects = [
  makeProject({ id: 'p1', areaId: 'a1', title: 'Launch' }),
  makeProject({ id: 'p2', areaId: 'a2', title: 'Garden' }),
  makeProject({ id: 'p3', areaId: 'a1', title: 'Hiring' }),
  makeProject({ id: 'p4', areaId: 'a2', title: 'Old', archived: true }),
];
const tasks = [
  makeTask({ id: 't1', projectId: 'p1', title: 'Ship it', when: 'Today' }),
  makeTask({ id: 't2', projectId: 'p2', title: 'Plant', deadline: addDays(today, 3) }),
  makeTask({ id: 't4', projectId: 'p4', title: 'Archived work' }),
];

describe('which columns the Task View shows', () => {
  const cases: { name: string; prefs: Record<string, unknown>; expected: (string | undefined)[] }[] = [
    { name: 'Inbox first, empty projects left out by default', prefs: {}, expected: [INBOX_PROJECT_ID, 'p1', 'p2'] },
    { name: 'every project with hideEmptyColumns off', prefs: { hideEmptyColumns: false }, expected: [INBOX_PROJECT_ID, 'p1', 'p2', 'p3'] },
    {
      name: 'the user column order, unknown and Inbox ids skipped, unnamed projects after',
      prefs: { hideEmptyColumns: false, columnOrder: ['gone', 'p3', INBOX_PROJECT_ID, 'p2'] },
      expected: [INBOX_PROJECT_ID, 'p3', 'p2', 'p1'],
    },
    { name: 'no Inbox with hideInbox', prefs: { hideInbox: true }, expected: ['p1', 'p2'] },
    { name: 'area groups by sortOrder', prefs: { groupByArea: true, hideEmptyColumns: false }, expected: [INBOX_PROJECT_ID, 'p2', 'p1', 'p3'] },
    { name: 'an empty Inbox stays under a filter no project passes', prefs: { navFilter: 'logbook' }, expected: [INBOX_PROJECT_ID] },
  ];
  it.each(cases)('$name', async ({ prefs, expected }) => {
    await renderApp({ areas: [...areas], projects: [...projects], tasks }, prefs);
    expect(columnIds()).toEqual(expected);
  });

  it('hides and shows the Inbox column with its action', async () => {
    const { perform } = await renderApp({ areas, projects, tasks });
    act(() => void perform('toggleInbox'));
    expect(columnIds()).toEqual(['p1', 'p2']);
    act(() => void perform('toggleInbox'));
    expect(columnIds()).toEqual([INBOX_PROJECT_ID, 'p1', 'p2']);
  });

  it('keeps every column when the search matches nothing', async () => {
    const { view } = await renderApp({ areas, projects, tasks });
    fireEvent.change(view.container.querySelector('.search-input')!, { target: { value: 'zzz' } });
    expect(columnIds()).toEqual([INBOX_PROJECT_ID, 'p1', 'p2']);
    expect(document.querySelectorAll('.task-card')).toHaveLength(0);
    fireEvent.click(view.getByLabelText('Clear search'));
    expect(document.querySelectorAll('.task-card')).toHaveLength(2);
  });

  it('shows a collapsed area as a strip without columns and opens it with a click', async () => {
    const collapsed = [{ ...areas[0]!, collapsed: true }, areas[1]!];
    const { view, changes } = await renderApp({ areas: collapsed, projects, tasks }, { groupByArea: true });
    const strip = view.container.querySelector('.area-group--collapsed')!;
    expect(within(strip as HTMLElement).getByText('Work')).toBeTruthy();
    expect(columnIds()).toEqual([INBOX_PROJECT_ID, 'p2']);
    fireEvent.click(strip.querySelector('.area-group-header')!);
    expect(columnIds()).toEqual([INBOX_PROJECT_ID, 'p2', 'p1']);
    expect(changes()).toEqual([['updateArea', 'a1', { collapsed: false }]]);
  });

  it('orders a column by when day, Today as today, no when last, then sortOrder', async () => {
    const list = [
      makeTask({ id: 'none-b', projectId: 'p1', sortOrder: 2 }),
      makeTask({ id: 'today', projectId: 'p1', when: 'Today', sortOrder: 9 }),
      makeTask({ id: 'none-a', projectId: 'p1', sortOrder: 1 }),
      makeTask({ id: 'before', projectId: 'p1', when: addDays(today, -3), sortOrder: 5 }),
    ];
    await renderApp({ areas, projects, tasks: list });
    const ids = [...column('p1').querySelectorAll<HTMLElement>('.task-card')].map((c) => c.dataset.taskId);
    expect(ids).toEqual(['before', 'today', 'none-a', 'none-b']);
  });

  it('puts a column back to 260 pixels on a double click of its handle', async () => {
    const { storedPrefs } = await renderApp({ areas, projects, tasks }, { columnWidths: { p1: 400, p2: 300 } });
    expect(column('p1').style.width).toBe('400px');
    fireEvent.doubleClick(column('p1').querySelector('.resize-handle')!);
    expect(column('p1').style.width).toBe('260px');
    expect(column('p2').style.width).toBe('300px');
    expect(storedPrefs().columnWidths).toEqual({ p2: 300 });
  });
});

describe('what a card shows', () => {
  const past = addDays(today, -2);
  const future = addDays(today, 4);
  const all = { showWhenDate: true, showDueDate: true, showTags: true, showChecklist: true, showNotesIndicator: true, showStatusLabel: true };
  const none = Object.fromEntries(Object.keys(all).map((k) => [k, false]));
  const cases: { name: string; task: Partial<Task>; display: Record<string, boolean>; meta: string[]; classes?: string[] }[] = [
    { name: 'overdue text for an open task', task: { deadline: past }, display: {}, meta: [`Overdue · Due ${shortDate(past)}`] },
    {
      name: 'a plain due date for a cancelled task past its deadline',
      task: { status: 'cancelled', deadline: past },
      display: {},
      meta: [`Due ${shortDate(past)}`],
    },
    {
      name: 'no date but the done label when completed',
      task: { status: 'completed', deadline: future },
      display: {},
      meta: ['✓ Done'],
      classes: ['task-completed'],
    },
    {
      name: 'the when day only with showWhenDate',
      task: { when: future, deadline: future },
      display: all,
      meta: [shortDate(future), `Due ${shortDate(future)}`],
    },
    { name: '"Today" for the literal when', task: { when: 'Today' }, display: { showWhenDate: true }, meta: ['Today'] },
    {
      name: 'the checklist counts',
      task: {
        checklist: [
          { id: 'c1', text: 'a', done: true },
          { id: 'c2', text: 'b', done: false },
        ],
      },
      display: {},
      meta: ['▶ 1/2'],
    },
    {
      name: 'nothing with every option off',
      task: { status: 'completed', deadline: past, when: 'Today', checklist: [{ id: 'c', text: 'x', done: false }] },
      display: none,
      meta: [],
    },
    { name: 'the paused class', task: { status: 'paused' }, display: {}, meta: [], classes: ['task-paused'] },
  ];
  it.each(cases)('$name', async ({ task, display, meta, classes = [] }) => {
    const finished = task.status === 'completed' || task.status === 'cancelled';
    await renderApp(
      { areas, projects, tasks: [makeTask({ id: 'c', projectId: 'p1', ...task })] },
      { cardDisplay: display, navFilter: finished ? 'logbook' : 'anytime' },
    );
    const el = card('c');
    expect([...el.querySelectorAll('.card-meta > *')].map((e) => e.textContent)).toEqual(meta);
    for (const name of classes) expect(el.classList.contains(name)).toBe(true);
  });

  it('shows two tag badges and the number of further tags, and marks notes', async () => {
    const t = makeTask({ id: 'c', projectId: 'p1', tags: ['a', 'b', 'c', 'd', 'e'], notes: 'remember', status: 'in_progress' });
    await renderApp({ areas, projects, tasks: [t] });
    expect([...card('c').querySelectorAll('.tag-badge')].map((b) => b.textContent)).toEqual(['a', 'b', '+3']);
    expect(card('c').querySelector('.card-notes-indicator')?.textContent).toBe('*');
    expect(card('c').querySelector('.card-active-dot')).toBeTruthy();
    expect(card('c').classList.contains('task-active')).toBe(true);
  });

  it('expands the checklist without opening the card, and a tick is one undoable change', async () => {
    const t = makeTask({ id: 'c', projectId: 'p1', title: 'Pack', checklist: [{ id: 'i1', text: 'socks', done: false }] });
    const { changes } = await renderApp({ areas, projects, tasks: [t] });
    fireEvent.click(card('c').querySelector('.card-checklist-toggle')!);
    expect(card('c').classList.contains('card-expanded')).toBe(true);
    expect(document.querySelector('.task-detail')).toBeNull();
    fireEvent.click(within(card('c')).getByRole('checkbox'));
    expect(changes()).toEqual([['updateChecklistItem', 'c', 'i1', { done: true }]]);
    expect(document.querySelector('.task-detail')).toBeNull();
  });

  // The text of an item sits beside its box; only the box ticks it, wherever the list is shown.
  it.each([
    { where: 'a card', show: () => fireEvent.click(card('c').querySelector('.card-checklist-toggle')!), list: () => card('c') },
    { where: 'the editor in view mode', show: () => fireEvent.click(card('c')), list: () => document.querySelector<HTMLElement>('.task-detail')! },
  ])('ticks an item in $where only by its box, never by its text', async ({ show, list }) => {
    const t = makeTask({ id: 'c', projectId: 'p1', title: 'Pack', checklist: [{ id: 'i1', text: 'socks', done: false }] });
    const { changes, state } = await renderApp({ areas, projects, tasks: [t] });
    show();
    fireEvent.click(within(list()).getByText('socks'));
    expect(changes()).toEqual([]);
    expect(state().entities.tasks[0]!.checklist[0]!.done).toBe(false);
    fireEvent.click(within(list()).getByRole('checkbox', { name: 'socks' }));
    expect(changes()).toEqual([['updateChecklistItem', 'c', 'i1', { done: true }]]);
  });

  it('opens the task in view mode on click and on Enter, and marks it selected', async () => {
    await renderApp({ areas, projects, tasks });
    fireEvent.keyDown(card('t1'), { key: 'Enter' });
    expect(document.querySelector('.td-title-readonly')?.textContent).toBe('Ship it');
    expect(card('t1').classList.contains('task-selected')).toBe(true);
    fireEvent.click(card('t2'));
    expect(document.querySelector('.td-title-readonly')?.textContent).toBe('Plant');
  });

  it('opens a project from the title of its column', async () => {
    await renderApp({ areas, projects, tasks });
    fireEvent.click(column('p1').querySelector('.column-title')!);
    expect(document.querySelector('.td-title-readonly')?.textContent).toBe('Launch');
  });

  it('closes the panel on a click on empty column space but not on a column header', async () => {
    await renderApp({ areas, projects, tasks });
    fireEvent.click(card('t1'));
    fireEvent.click(column('p1').querySelector('.column-header')!);
    expect(document.querySelector('.task-detail')).toBeTruthy();
    fireEvent.click(column('p1').querySelector('.column-body')!);
    expect(document.querySelector('.task-detail')).toBeNull();
  });
});

describe('Quick Add', () => {
  it('adds a trimmed title at the end of the Inbox, skips blanks, and one undo removes it', async () => {
    const inboxTasks = [
      makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID }),
      makeTask({ id: 'i2', projectId: INBOX_PROJECT_ID, status: 'completed' }),
    ];
    const { view, changes, perform } = await renderApp({ areas, projects, tasks: inboxTasks });
    const input = view.getByPlaceholderText('Quick Add') as HTMLInputElement;
    fireEvent.change(input, { target: { value: '   ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(changes()).toEqual([]);
    fireEvent.change(input, { target: { value: '  Buy milk  ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(input.value).toBe('');
    const [[method, created]] = changes() as [[string, Task]];
    expect(method).toBe('createTask');
    expect(created).toMatchObject({ title: 'Buy milk', projectId: INBOX_PROJECT_ID, status: 'open', tags: [], checklist: [], sortOrder: 2 });
    expect(within(column(INBOX_PROJECT_ID)).getByText('Buy milk')).toBeTruthy();
    act(() => void perform('undo'));
    expect(within(column(INBOX_PROJECT_ID)).queryByText('Buy milk')).toBeNull();
    act(() => void perform('redo'));
    expect(within(column(INBOX_PROJECT_ID)).getByText('Buy milk')).toBeTruthy();
  });
});
