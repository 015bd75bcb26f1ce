import { act, cleanup, createEvent, fireEvent } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { makeArea, makeProject, makeTask } from '../../testing/fixtures';
import { card, column, renderApp } from '../../testing/renderApp';

afterEach(cleanup);

/** What the browser hands each event of one drag: the same transfer object from start to drop. */
function transfer() {
  const data: Record<string, string> = {};
  return {
    data,
    effectAllowed: '',
    dropEffect: '',
    setData: (type: string, value: string) => void (data[type] = value),
    getData: (type: string) => data[type] ?? '',
  };
}

type Side = 'left' | 'right' | 'above' | 'below';

/** Places the target so that the pointer (at 0, 0) falls on the given side of its middle. */
function placed(target: Element, side: Side | undefined) {
  const before = side === 'left' || side === 'above' ? 10 : -100;
  vi.spyOn(target, 'getBoundingClientRect').mockReturnValue({ left: before, top: before, width: 90, height: 90 } as DOMRect);
}

/** The pointer at (0, 0): the test's DOM gives drag events no position of their own. */
function atOrigin(event: Event) {
  Object.defineProperties(event, { clientX: { value: 0 }, clientY: { value: 0 } });
  return event;
}

function dragOnto(source: Element, target: Element, side?: Side) {
  const dataTransfer = transfer();
  placed(target, side);
  fireEvent.dragStart(source, { dataTransfer });
  fireEvent(target, atOrigin(createEvent.dragOver(target, { dataTransfer })));
  const marks = target.className;
  fireEvent(target, atOrigin(createEvent.drop(target, { dataTransfer })));
  fireEvent.dragEnd(source, { dataTransfer });
  return marks;
}

const world = {
  areas: [makeArea({ id: 'a1', sortOrder: 0 }), makeArea({ id: 'a2', sortOrder: 1 }), makeArea({ id: 'a3', sortOrder: 2 })],
  projects: [makeProject({ id: 'p1', areaId: 'a1' }), makeProject({ id: 'p2', areaId: 'a2' }), makeProject({ id: 'p3', areaId: 'a1', sortOrder: 1 })],
  tasks: [
    makeTask({ id: 't1', projectId: 'p1', tags: ['urgent'] }),
    makeTask({ id: 't2', projectId: 'p2' }),
    makeTask({ id: 't3', projectId: 'p3' }),
    makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID }),
  ],
  tagDefinitions: [{ id: 'g1', label: 'urgent', color: '#ff0000', sortOrder: 0 }],
};
const prefs = { navFilter: 'anytime', tagFilterCollapsed: false };

describe('dragging in the Task View', () => {
  it('moves a task to the column it is dropped on, as one undoable change, and ignores the click that follows', async () => {
    const app = await renderApp(world, prefs);
    const marks = dragOnto(card('t1'), column('p2'));
    expect(marks).toContain('column-drop-hover');
    expect(app.changes()).toEqual([['updateTask', 't1', { projectId: 'p2' }]]);
    expect(document.querySelector('.column-drop-hover, .task-dragging')).toBeNull();
    expect(document.body.classList.contains('task-drag-running')).toBe(false);
    fireEvent.click(card('t1'));
    expect(app.state().shown.panel.type).toBe('none');
    // Its own column: still a change of its own, with the same project.
    dragOnto(card('t1'), column('p2'));
    act(() => void app.perform('undo'));
    act(() => void app.perform('undo'));
    expect(app.state().entities.tasks.find((t) => t.id === 't1')!.projectId).toBe('p1');
    expect(app.changes().slice(1)).toEqual([
      ['updateTask', 't1', { projectId: 'p2' }],
      ['updateTask', 't1', { projectId: 'p2' }],
      ['updateTask', 't1', { projectId: 'p1' }],
    ]);
  });

  it('adds a dragged tag to a task once', async () => {
    const app = await renderApp(world, prefs);
    const tagRow = document.querySelector('[data-tag="urgent"]')!;
    expect(dragOnto(tagRow, card('t2'))).toContain('tag-drop-target');
    dragOnto(tagRow, card('t1'));
    expect(app.changes()).toEqual([['updateTask', 't2', { tags: ['urgent'] }]]);
    expect(card('t2').classList.contains('tag-drop-target')).toBe(false);
  });

  it('puts a dragged column beside the one it is dropped on, within its area when grouped', async () => {
    const app = await renderApp(world, prefs);
    const header = (id: string) => column(id).querySelector('.column-header')!;
    expect(dragOnto(header('p1'), column('p3'), 'right')).toContain('column-drop-right');
    expect(app.storedPrefs().columnOrder).toEqual(['p2', 'p3', 'p1']);
    expect(document.querySelector('.column-drop-right, .column-drop-left')).toBeNull();
    act(() => app.ops().prefs.set({ groupByArea: true }));
    dragOnto(header('p1'), column('p2'), 'right');
    expect(app.state().prefs.columnOrder).toEqual(['p2', 'p3', 'p1']);
    expect(app.changes()).toEqual([]);
  });
});

describe('drop marks', () => {
  /** The pointer passes from the target into one of its children, then out of the target. */
  function crossLines(source: Element, target: Element, child: Element, mark: string, side?: Side) {
    const dataTransfer = transfer();
    placed(target, side);
    fireEvent.dragStart(source, { dataTransfer });
    fireEvent(target, atOrigin(createEvent.dragOver(target, { dataTransfer })));
    // The test's DOM takes no related element from the event's options.
    const leaveTo = (to: Element) => {
      const event = createEvent.dragLeave(target, { dataTransfer });
      Object.defineProperty(event, 'relatedTarget', { value: to });
      fireEvent(target, event);
    };
    leaveTo(child);
    const overChild = target.classList.contains(mark);
    leaveTo(document.body);
    const gone = !target.classList.contains(mark);
    fireEvent.dragEnd(source, { dataTransfer });
    return { overChild, gone };
  }

  it('stay while the pointer is over a child of the target and go when it leaves the target', async () => {
    await renderApp(world, prefs);
    const tagRow = document.querySelector('[data-tag="urgent"]')!;
    const header = column('p1').querySelector('.column-header')!;
    const title = (id: string) => card(id).querySelector('.card-title')!;
    expect(crossLines(tagRow, card('t2'), title('t2'), 'tag-drop-target')).toEqual({ overChild: true, gone: true });
    expect(crossLines(header, column('p3'), title('t3'), 'column-drop-right', 'right')).toEqual({ overChild: true, gone: true });
  });
});

describe('dragging in the sidebar', () => {
  const areaRow = (id: string) => document.querySelector(`[data-area-id="${id}"] .sidebar-area-title`)!;
  const projectRow = (id: string) => document.querySelector(`.sidebar-project[data-project-id="${id}"]`)!;

  it('puts the third of three areas above the first', async () => {
    const app = await renderApp(world, prefs);
    expect(dragOnto(areaRow('a3'), areaRow('a1'), 'above')).toContain('sidebar-drop-above');
    expect(app.changes()).toEqual([
      ['updateArea', 'a3', { sortOrder: 0 }],
      ['updateArea', 'a1', { sortOrder: 1 }],
      ['updateArea', 'a2', { sortOrder: 2 }],
    ]);
    expect(document.querySelector('.sidebar-drop-above')).toBeNull();
  });

  it('reorders projects within their area and moves one dropped on another area’s row to its end', async () => {
    const app = await renderApp(world, prefs);
    dragOnto(projectRow('p3'), projectRow('p1'), 'above');
    dragOnto(projectRow('p1'), areaRow('a2'));
    expect(app.changes()).toEqual([
      ['updateProject', 'p3', { sortOrder: 0 }],
      ['updateProject', 'p1', { sortOrder: 1 }],
      ['updateProject', 'p1', { areaId: 'a2', sortOrder: 1 }],
    ]);
    expect(app.state().entities.projects.find((p) => p.id === 'p1')).toMatchObject({ areaId: 'a2', sortOrder: 1 });
  });
});
