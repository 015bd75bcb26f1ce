// The Timeline View over the whole page: what it shows from the state and what its reports change.
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { addDays, currentDay } from '../../rules/days';
import { timelineDays } from '../../rules/timeline/dayRange';
import { timelineTaskOrder } from '../../store/derived';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';

afterEach(cleanup);

const today = currentDay();
const areas = [makeArea({ id: 'a1', title: 'Home', color: 'cobalt' })];
const projects = [
  makeProject({ id: 'p1', areaId: 'a1', title: 'Garden', color: 'teal' }),
  makeProject({ id: 'p2', areaId: 'a1', title: 'House', color: 'amber', sortOrder: 1 }),
];
const tasks = [
  makeTask({ id: 'call', projectId: INBOX_PROJECT_ID, title: 'Call', when: today }),
  makeTask({ id: 'dig', projectId: 'p1', title: 'Dig beds', when: today, deadline: addDays(today, 2), sortOrder: 0 }),
  makeTask({
    id: 'sow',
    projectId: 'p1',
    title: 'Sow',
    deadline: addDays(today, 4),
    sortOrder: 1,
    checklist: [{ id: 'c1', text: 'seeds', done: false }],
  }),
  makeTask({ id: 'odd', projectId: 'p2', title: 'Paint', when: 'Someday', deadline: 'next week' }),
];

async function timeline(prefs: Record<string, unknown> = {}) {
  const app = await renderApp({ areas, projects, tasks }, prefs);
  await act(async () => app.ops().navigation.setView('timeline'));
  app.clear();
  return app;
}

const bar = (id: string) => document.querySelector<HTMLElement>(`.tl-block[data-task-id="${id}"]`)!;
const taskLabel = (id: string) => document.querySelector<HTMLElement>(`.tl-label-task[data-task-id="${id}"]`)!;
const projectLabel = (title: string) => screen.getByText(title, { selector: '.tl-label-project *' }).closest<HTMLElement>('.tl-label')!;

describe('the wired Timeline View', () => {
  it('is the main view while the navigation shows the timeline, with the store tasks as rows', async () => {
    const app = await timeline();
    expect(document.querySelector('.timeline-view')).not.toBeNull();
    expect(document.querySelector('.task-view')).toBeNull();
    expect(timelineTaskOrder(app.state())).toEqual(['call', 'dig', 'sow', 'odd']);
    expect(bar('dig')).not.toBeNull();
    // "next week" is no day: the task keeps its row, draws no bar and does not stretch the range.
    expect(taskLabel('odd')).not.toBeNull();
    expect(document.querySelector('.tl-block[data-task-id="odd"]')).toBeNull();
    expect(document.querySelectorAll('.tl-day-header')).toHaveLength(timelineDays([], today).days.length);
  });

  it('opens a bar for viewing and a label for editing, keeping the panel open', async () => {
    const app = await timeline();
    fireEvent.click(bar('dig'));
    expect(app.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 'dig' });
    fireEvent.click(taskLabel('sow'));
    expect(app.state().shown.panel).toEqual({ type: 'task', mode: 'edit', id: 'sow' });
  });

  it('opens the task context menu from a bar and from a task label', async () => {
    const app = await timeline();
    fireEvent.contextMenu(bar('dig'), { clientX: 40, clientY: 60 });
    expect(app.state().shown.contextMenu).toEqual({ x: 40, y: 60, taskId: 'dig' });
    expect(document.querySelector('.context-menu')).not.toBeNull();
    fireEvent.contextMenu(taskLabel('sow'), { clientX: 5, clientY: 6 });
    expect(app.state().shown.contextMenu).toMatchObject({ taskId: 'sow' });
  });

  it('takes a tag dragged from the sidebar onto a bar', async () => {
    const app = await renderApp(
      { areas, projects, tasks, tagDefinitions: [{ id: 'g1', label: 'urgent', color: '#ff0000', sortOrder: 0 }] },
      { tagFilterCollapsed: false },
    );
    await act(async () => app.ops().navigation.setView('timeline'));
    const tagRow = document.querySelector('[data-tag="urgent"]')!;
    fireEvent.dragStart(tagRow, { dataTransfer: { setData: () => {}, effectAllowed: '' } });
    fireEvent.dragOver(bar('dig'), { dataTransfer: { dropEffect: '' } });
    expect(bar('dig').classList.contains('tag-drop-target')).toBe(true);
    fireEvent.drop(bar('dig'), { dataTransfer: { getData: () => 'urgent' } });
    expect(app.state().entities.tasks.find((t) => t.id === 'dig')!.tags).toEqual(['urgent']);
  });

  it('collapses a project in the stored preferences and an area in the store', async () => {
    const app = await timeline();
    await act(async () => fireEvent.click(projectLabel('Garden')));
    expect(app.storedPrefs().tlCollapsedProjects).toEqual(['p1']);
    expect(timelineTaskOrder(app.state())).toEqual(['call', 'odd']);
    expect(document.querySelectorAll('.tl-block-collapsed')).toHaveLength(2);
    expect(app.changes()).toEqual([]);

    await act(async () => fireEvent.click(screen.getByText('Home', { selector: '.tl-label-area *' })));
    expect(app.changes()).toEqual([['updateArea', 'a1', { collapsed: true }]]);
    expect(timelineTaskOrder(app.state())).toEqual(['call']);
  });

  it('zooms by its buttons and actions, stopping at either end', async () => {
    const app = await timeline();
    const zoomIn = screen.getByLabelText('Zoom in') as HTMLButtonElement;
    fireEvent.click(zoomIn);
    fireEvent.click(zoomIn);
    expect(app.state().timeline.zoom).toBe(4);
    expect(zoomIn.disabled).toBe(true);
    expect(app.perform('timelineZoomIn')).toBe(false);
    for (let i = 0; i < 4; i += 1) act(() => void app.perform('timelineZoomOut'));
    expect(app.state().timeline.zoom).toBe(0);
    expect(app.perform('timelineZoomOut')).toBe(false);
    expect((screen.getByLabelText('Zoom out') as HTMLButtonElement).disabled).toBe(true);
    expect(document.querySelector<HTMLElement>('.tl-grid')!.style.getPropertyValue('--day-width')).toBe('24px');
  });

  it('moves a task dragged from its label onto a project label, as one undoable change', async () => {
    const app = await timeline();
    fireEvent.dragStart(taskLabel('call'), { dataTransfer: { setData: () => {}, effectAllowed: '' } });
    expect(document.body.classList.contains('task-drag-running')).toBe(true);
    const target = projectLabel('House');
    fireEvent.dragOver(target, { dataTransfer: { dropEffect: '' } });
    expect(target.classList.contains('tl-label-drop-target')).toBe(true);
    fireEvent.drop(target, { dataTransfer: { getData: () => '' } });
    fireEvent.dragEnd(taskLabel('call') ?? document.body);
    expect(target.classList.contains('tl-label-drop-target')).toBe(false);
    expect(document.body.classList.contains('task-drag-running')).toBe(false);
    expect(app.changes()).toEqual([['updateTask', 'call', { projectId: 'p2' }]]);
    act(() => void app.perform('undo'));
    expect(app.state().entities.tasks.find((t) => t.id === 'call')?.projectId).toBe(INBOX_PROJECT_ID);
  });

  it('writes the hover help of a bar anew with the dates a drag gave it', async () => {
    const app = await timeline();
    fireEvent.mouseEnter(bar('dig'));
    expect(app.state().shown.hoverInfo?.body).toContain('When: ');
    const before = app.state().shown.hoverInfo?.body;
    fireEvent.mouseDown(bar('dig'), { button: 0, clientX: 100, clientY: 100 });
    act(() => void fireEvent.mouseMove(document, { clientX: 180, clientY: 101 }));
    act(() => void fireEvent.mouseUp(document, { clientX: 180, clientY: 101 }));
    expect(app.state().entities.tasks.find((t) => t.id === 'dig')!.when).toBe(addDays(today, 2));
    const after = app.state().shown.hoverInfo?.body;
    expect(after).not.toBe(before);
    expect(after).toContain('When: ');
  });

  it('ignores a drag over a label while no task is dragged', async () => {
    await timeline();
    const target = projectLabel('House');
    fireEvent.dragOver(target, { dataTransfer: { dropEffect: '' } });
    expect(target.classList.contains('tl-label-drop-target')).toBe(false);
  });

  it('lists a bar checklist and ticks its items through the store', async () => {
    const app = await timeline();
    fireEvent.click(bar('sow').querySelector('.tl-block-checklist')!);
    expect([...app.state().timeline.expandedChecklists]).toEqual(['sow']);
    fireEvent.click(bar('sow').querySelector('.tl-check-item input')!);
    expect(app.state().entities.tasks.find((t) => t.id === 'sow')?.checklist[0]?.done).toBe(true);
    expect(app.changes()).toEqual([['updateChecklistItem', 'sow', 'c1', { done: true }]]);
  });

  it('sets the label width back by a double click on its handle', async () => {
    const app = await timeline({ tlLabelWidth: 250 });
    fireEvent.doubleClick(screen.getByRole('separator', { name: 'Resize timeline labels' }));
    expect(app.state().prefs.tlLabelWidth).toBe(380);
  });
});
