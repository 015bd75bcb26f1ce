import { describe, expect, it } from 'vitest';
import { LOOKAHEAD_PX } from './nearness';
import { COLUMN_GAP_PX, runsInReachAtStart, runsInReachOfBody } from './startReach';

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

describe('runsInReachOfBody', () => {
  // Runs of 20 cards of 70 px with 6 px gaps: 1520 px apart; the reach spans 1568 px.
  const reach = { top: -400, bottom: 1168 };
  const height = (cards: number, cardPx = 70) => cards * cardPx + (cards - 1) * 6;
  it.each([
    { name: 'a body starting in view: the runs that start in reach', top: 100, cards: 100, expected: { from: 0, to: 1 } },
    { name: 'a body starting above the view: its first two runs', top: -1000, cards: 100, expected: { from: 0, to: 2 } },
    { name: 'a body scrolled deep: the runs around the view', top: -3200, cards: 100, expected: { from: 1, to: 3 } },
    {
      name: 'a body wholly above the reach (a stale report): none at once, each run waits on its own',
      top: -10_000,
      cards: 100,
      expected: { from: 5, to: 5 },
    },
    { name: 'a short last run is counted as a run', top: -3200, cards: 45, expected: { from: 1, to: 3 } },
    { name: 'no cards: no runs', top: 0, cards: 0, expected: { from: 0, to: 0 } },
  ])('$name', ({ top, cards, expected }) => {
    expect(runsInReachOfBody({ top, height: Math.max(0, height(cards)) }, reach, cards, 20, 6)).toEqual(expected);
  });

  it('follows larger text from the height alone', () => {
    // At 1.5 times the text size a run is 20 * (105 + 6) = 2220 px: scrolled by 3200 px, the reach
    // (2800 to 4368 px into the body) lies in the second run and reaches into the third.
    expect(runsInReachOfBody({ top: -3200, height: height(100, 105) }, reach, 100, 20, 6)).toEqual({ from: 1, to: 2 });
  });
});
