// Where the runs of cards lie before anything is laid out, from the columns' widths and the
// window's size: the first frame draws the runs that will be in view at once, where the
// observer would report them only a frame and a layout later. Reaching too far only draws a
// run early; what lies beyond is left to the observer as before.
import { LOOKAHEAD_PX } from './nearness';

/** The gap between two columns of the Task View. */
export const COLUMN_GAP_PX = 10;

/**
 * How many leading runs of each column, left to right, lie within reach of the first view of a
 * `view`-sized window, for columns of `widths` and runs at most `runHeight` tall.
 */
export function runsInReachAtStart(widths: readonly number[], view: { width: number; height: number }, runHeight: number): number[] {
  const reachRight = view.width + LOOKAHEAD_PX;
  const runs = Math.max(1, Math.ceil((view.height + LOOKAHEAD_PX) / runHeight));
  let left = 0;
  return widths.map((width) => {
    const inReach = left < reachRight ? runs : 0;
    left += width + COLUMN_GAP_PX;
    return inReach;
  });
}

/** Runs `from` (inclusive) to `to` (exclusive) of a column. */
export interface RunSpan {
  from: number;
  to: number;
}

/**
 * The runs of a column's cards within `reach` (the visible part of the scroll box with its
 * lookahead), from the box of the one stand-in that held all `cards` of the column when the
 * observer reported it. Cards share one height and gap, so the runs follow from that box alone.
 */
export function runsInReachOfBody(
  body: { top: number; height: number },
  reach: { top: number; bottom: number },
  cards: number,
  cardsPerRun: number,
  gap: number,
): RunSpan {
  const runs = Math.ceil(cards / cardsPerRun);
  if (runs === 0) return { from: 0, to: 0 };
  const runPitch = ((body.height + gap) / cards) * cardsPerRun;
  const clamp = (run: number) => Math.min(Math.max(run, 0), runs);
  return { from: clamp(Math.floor((reach.top - body.top) / runPitch)), to: clamp(Math.floor((reach.bottom - body.top) / runPitch) + 1) };
}
