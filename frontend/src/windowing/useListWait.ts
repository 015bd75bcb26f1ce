import { useLayoutEffect, useState, type RefObject } from 'react';
import { canObserve, LOOKAHEAD_PX, observeOnce } from './nearness';
import { runsInReachOfBody, type RunSpan } from './startReach';

const NONE_AT_ONCE: RunSpan = { from: 0, to: 0 };
const lookaheadOf = (box: DOMRect) => ({ top: box.top - LOOKAHEAD_PX, bottom: box.bottom + LOOKAHEAD_PX });

/**
 * For a list of `items` of one height and `gap`, in runs of `perRun`, that may wait whole as one
 * stand-in (`target`, in the closest `scrollBox`): the runs drawn at once, or undefined while the
 * list waits. The first `runsAtStart` runs are drawn at once; none: the list waits until the
 * observer reports its stand-in near, and then the runs in reach are drawn at once, each other
 * run waiting on its own. While the list waits, `forced` tells whether it holds an item that must
 * be drawn: then it waits no longer.
 */
export function useListWait(
  target: RefObject<HTMLElement | null>,
  scrollBox: string,
  { items, perRun, gap, runsAtStart, forced }: { items: number; perRun: number; gap: number; runsAtStart: number; forced: () => boolean },
): RunSpan | undefined {
  const [atOnce, setAtOnce] = useState<RunSpan | undefined>(() => (runsAtStart > 0 || !canObserve() ? { from: 0, to: runsAtStart } : undefined));
  const forcedNow = atOnce === undefined && forced();
  if (forcedNow) setAtOnce(NONE_AT_ONCE);
  const span = forcedNow ? NONE_AT_ONCE : atOnce;
  const waits = span === undefined && items > 0;

  useLayoutEffect(() => {
    const element = target.current;
    const root = element?.closest(scrollBox);
    if (!waits || !element || !root) return;
    return observeOnce(element, root, (entry) => {
      // The report's root box already holds the lookahead; without one, the box is measured.
      const reach = entry.rootBounds ?? lookaheadOf(root.getBoundingClientRect());
      setAtOnce(runsInReachOfBody(entry.boundingClientRect, reach, items, perRun, gap));
    });
  }, [target, scrollBox, waits, items, perRun, gap]);
  return span;
}
