import { act, cleanup, fireEvent, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { addDays, currentDay } from '../../rules/days';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';

afterEach(cleanup);

const today = currentDay();
const areas = [makeArea({ id: 'a1', title: 'Work', description: 'Paid work' })];
const projects = [
  makeProject({ id: 'p1', areaId: 'a1', title: 'Launch', sortOrder: 2 }),
  makeProject({ id: 'p2', areaId: 'a1', title: 'Hiring', sortOrder: 1 }),
  makeProject({ id: 'p3', areaId: 'a1', title: 'Shelved', archived: true }),
];
const tasks = [
  makeTask({ id: 't1', projectId: 'p1', when: 'Today', tags: ['urgent'] }),
  makeTask({ id: 't2', projectId: 'p1', deadline: today }),
  makeTask({ id: 't3', projectId: 'p1', status: 'completed', tags: ['urgent'] }),
  makeTask({ id: 't4', projectId: 'p2', status: 'paused', when: addDays(today, 2) }),
  makeTask({ id: 't5', projectId: 'p3' }),
  makeTask({ id: 't6', projectId: INBOX_PROJECT_ID, status: 'cancelled' }),
];

const focusCounts = () =>
  Object.fromEntries(
    [...document.querySelectorAll<HTMLElement>('.sidebar [data-focus]')].map((el) => [el.dataset.focus, el.querySelector('.nav-count')!.textContent]),
  );

describe('the sidebar', () => {
  it('counts each focus filter over all tasks, archived projects included, and hides Overdue at 0', async () => {
    await renderApp({ areas, projects, tasks });
    expect(focusCounts()).toEqual({ today: '1', upcoming: '1', anytime: '4', someday: '1', in_progress: '1', logbook: '2' });
  });

  it('shows Overdue with the first overdue task, and the project rows with their open counts', async () => {
    const late = [...tasks, makeTask({ id: 'late', projectId: 'p2', deadline: addDays(today, -1) })];
    const { view } = await renderApp({ areas, projects, tasks: late });
    expect(focusCounts().overdue).toBe('1');
    const rows = [...view.container.querySelectorAll<HTMLElement>('.sidebar-project')];
    expect(rows.map((r) => [r.dataset.projectId, r.querySelector('.project-count')!.textContent])).toEqual([
      ['p2', '2'],
      ['p1', '2'],
    ]);
  });

  it('keeps the tag when a focus filter is chosen and clears the project selection', async () => {
    const { view } = await renderApp({ areas, projects, tasks }, { tagFilterCollapsed: false });
    const sidebar = within(view.container.querySelector<HTMLElement>('.sidebar')!);
    fireEvent.click(view.container.querySelector('.sidebar [data-tag="urgent"]')!);
    fireEvent.click(sidebar.getByText('Launch'));
    expect(view.container.querySelector('.sidebar-project.nav-active')).toBeTruthy();
    expect(view.container.querySelector('[data-tag="urgent"]')!.classList.contains('nav-active')).toBe(false);
    expect(document.querySelector('.td-title-readonly')?.textContent).toBe('Launch');
    fireEvent.click(view.container.querySelector('.sidebar [data-tag="urgent"]')!);
    fireEvent.click(sidebar.getByText('Today'));
    expect(view.container.querySelector('[data-tag="urgent"]')!.classList.contains('nav-active')).toBe(true);
    expect(view.container.querySelector('.sidebar-project.nav-active')).toBeNull();
    expect(document.querySelector('.td-title-readonly')).toBeNull();
  });

  it('hides the Tags row and list with the FOCUS section, and a project list with its area', async () => {
    const { view, storedPrefs } = await renderApp({ areas, projects, tasks }, { tagFilterCollapsed: false });
    fireEvent.click(view.getByText('FOCUS'));
    expect(view.queryByText('Tags')).toBeNull();
    expect(view.container.querySelector('[data-tag]')).toBeNull();
    fireEvent.click(view.container.querySelector('.sidebar-area-title .collapse-arrow-hover')!);
    expect(view.container.querySelector('.sidebar-project')).toBeNull();
    expect(storedPrefs()).toMatchObject({ focusCollapsed: true, sidebarCollapsedAreas: ['a1'] });
    expect(view.container.querySelector('.sidebar-area-title.nav-active')).toBeNull();
  });

  it('shows the count and "tasks." in a project hover, after the description', async () => {
    const described = [makeProject({ id: 'p1', areaId: 'a1', title: 'Launch', description: 'Go live' })];
    const { view } = await renderApp({ areas, projects: described, tasks: [makeTask({ projectId: 'p1' })] });
    fireEvent.mouseEnter(view.container.querySelector('.sidebar-project')!);
    const lines = [...document.querySelectorAll('.info-view-body')].map((l) => l.textContent);
    // The empty line holds a no-break space, or it would have no height and not show.
    expect(lines).toEqual(['Go live', '\u00a0', '1 tasks.', 'Drag to reorder or move between areas.', 'Click to filter by this project.']);
    fireEvent.mouseLeave(view.container.querySelector('.sidebar-project')!);
    expect(document.querySelector('.info-view-default')?.textContent).toBe('Hover over any element to see details.');
  });

  it('resizes within its bounds and returns to 200 on a double click', async () => {
    const { view, storedPrefs } = await renderApp({ areas, projects, tasks });
    const handle = view.getByRole('separator', { name: 'Resize sidebar' });
    fireEvent.mouseDown(handle, { clientX: 200 });
    expect(document.body.classList.contains('resizing')).toBe(true);
    fireEvent.mouseMove(document, { clientX: 600 });
    fireEvent.mouseUp(document);
    expect(document.body.classList.contains('resizing')).toBe(false);
    expect(storedPrefs().sidebarWidth).toBe(350);
    expect(view.container.querySelector<HTMLElement>('.workspace')!.style.gridTemplateColumns).toBe('350px 1fr');
    fireEvent.doubleClick(handle);
    expect(storedPrefs().sidebarWidth).toBe(200);
  });

  it('folds away with its action, handle included, and comes back with it', async () => {
    const { view, perform, storedPrefs } = await renderApp({ areas, projects, tasks });
    const workspace = view.container.querySelector<HTMLElement>('.workspace')!;
    act(() => void perform('toggleSidebar'));
    expect(workspace.style.gridTemplateColumns).toBe('0px 1fr');
    expect(view.queryByRole('separator', { name: 'Resize sidebar' })).toBeNull();
    expect(storedPrefs().sidebarCollapsed).toBe(true);
    act(() => void perform('toggleSidebar'));
    expect(workspace.style.gridTemplateColumns).toBe('200px 1fr');
  });

  it('opens the area form from "+ Area" as the newArea action does', async () => {
    const { view, perform } = await renderApp({ areas, projects, tasks });
    fireEvent.click(view.getByText('+ Area'));
    expect(document.querySelector('.panel-form')?.textContent).toContain('Create Area');
    act(() => void perform('newProject'));
    expect(document.querySelector('.panel-form')?.textContent).toContain('Create Project');
  });
});
