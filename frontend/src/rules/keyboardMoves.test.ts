import { describe, expect, it } from 'vitest';
import type { SidebarEntry } from './sidebar';
import { escapeTarget, neighbourInColumns, neighbourInList, sidebarStep, taskInNeighbourColumn, type SidebarSelection } from './keyboardMoves';

describe('sidebarStep', () => {
  const list: SidebarEntry[] = [
    { kind: 'filter', filter: 'today' },
    { kind: 'filter', filter: 'anytime' },
    { kind: 'filter', filter: 'someday' },
    { kind: 'tag', label: 'urgent' },
    { kind: 'area', id: 'a1' },
    { kind: 'project', id: 'p1' },
  ];
  const sel = (s: Partial<SidebarSelection>): SidebarSelection => ({
    focus: 'anytime',
    tag: undefined,
    areaId: undefined,
    projectId: undefined,
    ...s,
  });

  it.each([
    ['down from Anytime gives Someday', sel({}), 1, list[2]],
    ['up from Anytime gives Today', sel({}), -1, list[0]],
    ['up from the first stays', sel({ focus: 'today' }), -1, list[0]],
    ['down from the last stays', sel({ projectId: 'p1' }), 1, list[5]],
    ['a selected tag is current, not its filter', sel({ tag: 'urgent' }), 1, list[4]],
    ['a project hidden in a collapsed area: the first, going down', sel({ projectId: 'hidden' }), 1, list[0]],
    ['a project hidden in a collapsed area: the first, going up', sel({ projectId: 'hidden' }), -1, list[0]],
    ['a selected area is current', sel({ areaId: 'a1' }), -1, list[3]],
  ] as const)('%s', (_label, selection, step, expected) => {
    expect(sidebarStep(list, selection, step)).toEqual(expected);
  });

  it('does nothing on an empty list', () => {
    expect(sidebarStep([], sel({}), 1)).toBeUndefined();
  });
});

describe('moving between tasks and columns', () => {
  // A flat order, as the timeline's task rows give it.
  it.each([
    ['i1', 1, 'late'],
    ['late', -1, 'i1'],
    ['late', 1, undefined],
    ['i1', -1, undefined],
    ['gone', 1, undefined],
  ] as const)('in a list, the neighbour of %s by %s is %s', (id, step, expected) => {
    expect(neighbourInList(['i1', 'late'], id, step)).toBe(expected);
  });

  const columns = [['a1', 'a2', 'a3'], [], ['b1', 'b2'], ['c1']];

  it.each([
    ['a2', 1, 'a3'],
    ['a2', -1, 'a1'],
    ['a3', 1, undefined],
    ['b1', -1, undefined],
    ['gone', 1, undefined],
  ] as const)('the neighbour of %s by %s is %s', (id, step, expected) => {
    expect(neighbourInColumns(columns, id, step)).toBe(expected);
  });

  it.each([
    ['the third card into a column of two opens its second', 'a3', 1, 'b2'],
    ['the same position, skipping an empty column', 'a1', 1, 'b1'],
    ['back to the left', 'b2', -1, 'a2'],
    ['nothing beyond the last column', 'c1', 1, undefined],
    ['nothing beyond the first column', 'a1', -1, undefined],
    ['nothing for a task in no column', 'gone', 1, undefined],
  ] as const)('%s', (_label, id, step, expected) => {
    expect(taskInNeighbourColumn(columns, id, step)).toBe(expected);
  });
});

describe('escapeTarget', () => {
  const none = { dialog: undefined, panelOpen: false, freeBlockSelected: false, searchFocused: false };
  it.each([
    ['a question before everything', { ...none, dialog: 'confirmation', panelOpen: true }, 'confirmation'],
    ['the CSV import before a panel', { ...none, dialog: 'csvImport', panelOpen: true }, 'csvImport'],
    ['the About dialog', { ...none, dialog: 'about', panelOpen: true }, 'about'],
    ['the shortcuts dialog before a panel', { ...none, dialog: 'shortcuts', panelOpen: true }, 'shortcuts'],
    ['nothing behind the first-run question', { ...none, dialog: 'firstRun', panelOpen: true }, 'none'],
    ['a panel before a selected block', { ...none, panelOpen: true, freeBlockSelected: true }, 'panel'],
    ['a selected block before the search', { ...none, freeBlockSelected: true, searchFocused: true }, 'freeBlock'],
    ['the search box', { ...none, searchFocused: true }, 'search'],
    ['otherwise the context menu', none, 'contextMenu'],
  ] as const)('%s', (_label, state, expected) => {
    expect(escapeTarget(state)).toBe(expected);
  });
});
