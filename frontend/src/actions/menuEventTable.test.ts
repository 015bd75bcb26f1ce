import { describe, expect, it } from 'vitest';
import { initialState } from '../store/state';
import { menuEventTable } from './menuEventTable';
import { allActions } from './registry';

const state = initialState(undefined, '2026-03-04');
const actionFor = (event: string, payload: unknown = null, s = state) => menuEventTable.find((row) => row.event === event)?.action(payload, s);

describe('the menu-event table', () => {
  it('answers each event the native menu sends', () => {
    expect(menuEventTable.map((row) => row.event)).toEqual([
      'menu-import-csv',
      'menu-export-csv',
      'menu-view',
      'menu-new-task',
      'menu-new-project',
      'menu-new-area',
      'menu-toggle-sidebar',
      'menu-toggle-inbox',
      'menu-keyboard-shortcuts',
      'menu-about',
      'menu-settings',
      'menu-install-sample',
      'menu-user-guide',
      'menu-zoom-in',
      'menu-zoom-out',
      'menu-zoom-reset',
      'menu-send-feedback',
      'menu-undo',
      'menu-redo',
      'menu-select-all',
    ]);
  });

  it.each([
    ['task', 'showTaskView'],
    ['timeline', 'showTimelineView'],
    ['timebox', 'showTimeboxView'],
    ['calendar', undefined],
    [null, undefined],
    [3, undefined],
  ])('menu-view with %s', (payload, expected) => {
    expect(actionFor('menu-view', payload)).toBe(expected);
  });

  it('shows the Task View for a view hidden in the settings', () => {
    const hidden = { ...state, prefs: { ...state.prefs, hideTimelineView: true } };
    expect(actionFor('menu-view', 'timeline', hidden)).toBe('showTaskView');
  });

  it('names only actions the registry has', () => {
    const known = new Set<string>(allActions.map((a) => a.name));
    const unknown = menuEventTable.map((row) => row.action('task', state)!).filter((name) => !known.has(name));
    expect(unknown).toEqual([]);
  });
});
