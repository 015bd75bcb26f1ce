import { describe, expect, it } from 'vitest';
import { LOOKAHEAD_PX } from './onceVisible';
import { COLUMN_GAP_PX, runsInReachAtStart } from './startReach';

describe('runsInReachAtStart', () => {
  const view = { width: 1000, height: 700 };
  it.each([
    { name: 'no columns', widths: [], runHeight: 1500, expected: [] },
    // Columns start at 0, 270, 540, ...: the reach ends at 1400, so the sixth (1350) is in it and the seventh (1620) is not.
    { name: 'columns beyond the window and its lookahead wait', widths: Array(8).fill(260), runHeight: 1500, expected: [1, 1, 1, 1, 1, 1, 0, 0] },
    { name: 'short runs: as many as the window and lookahead hold', widths: [260], runHeight: 500, expected: [3] },
    { name: 'the first run always, however tall', widths: [260], runHeight: 10_000, expected: [1] },
    { name: 'a wide column pushes the next out of reach', widths: [1800, 260], runHeight: 1500, expected: [1, 0] },
  ])('$name', ({ widths, runHeight, expected }) => {
    expect(runsInReachAtStart(widths, view, runHeight)).toEqual(expected);
  });

  it('counts the gaps between columns', () => {
    const reach = view.width + LOOKAHEAD_PX;
    const width = (reach - COLUMN_GAP_PX) / 2;
    // The third column starts exactly where the reach ends: two widths and two gaps.
    expect(runsInReachAtStart([width, width - COLUMN_GAP_PX, 100], view, 1500)).toEqual([1, 1, 0]);
  });
});
