import { useLayoutEffect, useState, type RefObject } from 'react';
import { canObserve, isInReach, NEAR_PX, watchNearness } from './nearness';

/**
 * Whether `target` is near the visible part of its scroll box (the closest `scrollBox`), for what
 * is drawn only while near: a grid of thousands of rows costs the browser far more to lay out, on
 * every change, than the few in view. Near from the start when `nearAtOnce`. Answers too the
 * height it had when it last went far (`remembered` until then).
 */
export function useNear(target: RefObject<HTMLElement | null>, scrollBox: string, nearAtOnce: boolean, remembered?: number) {
  const [near, setNear] = useState(() => !canObserve() || nearAtOnce);
  const [height, setHeight] = useState<number | undefined>(remembered);
  useLayoutEffect(() => {
    const element = target.current;
    const root = element?.closest(scrollBox);
    if (!canObserve() || !element || !root) return;
    // Before the browser paints: what is already in reach is drawn in the same frame.
    if (isInReach(element, root, NEAR_PX)) setNear(true);
    return watchNearness(element, root, (nowNear, measured) => {
      if (!nowNear && measured > 0) setHeight(measured);
      setNear(nowNear);
    });
  }, [target, scrollBox]);
  return { near, height };
}
