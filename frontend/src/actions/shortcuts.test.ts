import { describe, expect, it } from 'vitest';
import { shortcutGroups } from './shortcuts';

describe('the shortcuts list', () => {
  it('shows the actions in their groups with their keys and texts', () => {
    const shown = shortcutGroups.map((g) => [g.label, g.shortcuts.map((s) => `${s.keys.join(' ')} = ${s.description}`)]);
    expect(shown).toEqual([
      [
        'Views',
        ['Tab = Cycle views', '⌘ 1 = Task View', '⌘ 2 = Timeline View', '⌘ 3 = Timebox View', '⌘ \\ = Toggle sidebar', '⌘ ⇧ I = Toggle inbox'],
      ],
      ['Create', ['⌘ N = New task', '⌘ ⇧ N = New project', '⌘ ⌥ N = New area']],
      ['Edit', ['⌘ Z = Undo', '⌘ ⇧ Z = Redo', '⌘ T = Move task to Today', '← → = Nudge task ±1 day (Timeline)']],
      ['Status', ['S = Start (In Progress)', 'P = Pause', 'C = Complete', 'X = Cancel', 'O = Reopen']],
      ['Zoom', ['⌘ + = Zoom in', '⌘ – = Zoom out', '⌘ 0 = Reset zoom']],
      ['Other', ['⌘ F = Search', '⌘ ⇧ ? = Keyboard shortcuts', 'Esc = Close panel / dismiss']],
    ]);
  });
});
