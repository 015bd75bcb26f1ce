import { describe, expect, it } from 'vitest';
import { menuEventTable } from './menuEventTable';

const actionFor = (event: string, payload: unknown = null) => menuEventTable.find((row) => row.event === event)?.action(payload);

describe('the menu-event table', () => {
  it('answers each of the seventeen events the native menu sends', () => {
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
    ]);
  });

  it.each([
    ['task', { name: 'showView', view: 'task' }],
    ['timeline', { name: 'showView', view: 'timeline' }],
    ['timebox', { name: 'showView', view: 'timebox' }],
    ['calendar', undefined],
    [null, undefined],
    [3, undefined],
  ])('menu-view with %s', (payload, expected) => {
    expect(actionFor('menu-view', payload)).toEqual(expected);
  });
});
