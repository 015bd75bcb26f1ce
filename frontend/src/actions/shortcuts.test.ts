import { describe, expect, it } from 'vitest';
import { shortcutGroups } from './shortcuts';

describe('the shortcuts list', () => {
  it('shows the actions in their groups with their keys and texts', () => {
    const shown = shortcutGroups.map((g) => [g.label, g.shortcuts.map((s) => `${s.keys.join(' ')} = ${s.description}`)]);
    expect(shown).toEqual([
      [
        'Views',
        ['Tab = Cycle views', '1 = Task View', '2 = Timeline View', '3 = Timebox View', 'Ctrl \\ = Toggle sidebar', 'Ctrl Shift I = Toggle inbox'],
      ],
      ['Create', ['Ctrl N = New task', 'Ctrl Shift N = New project', 'Ctrl Alt N = New area']],
      [
        'Edit',
        [
          'Ctrl Z = Undo',
          'Ctrl Shift Z = Redo',
          'Ctrl T = Move task to Today',
          '← → = Nudge task ±1 day (Timeline)',
          'Delete = Delete the open task',
        ],
      ],
      ['Status', ['S = Start (In Progress)', 'P = Pause', 'C = Complete', 'X = Cancel', 'O = Reopen']],
      ['Move', ['↑ ↓ = Previous / next sidebar item', '↑ ↓ = Previous / next task', '← → = Task in the column to the left / right']],
      ['Zoom', ['Ctrl + = Zoom in', 'Ctrl − = Zoom out', 'Ctrl 0 = Reset zoom']],
      ['Other', ['Ctrl F = Search', 'Ctrl Shift ? = Keyboard shortcuts', 'Esc = Close panel / dismiss']],
    ]);
  });
});
