import { useLayoutEffect, useState, type RefObject } from 'react';
import { canObserve, isInReach, observeOnce } from './nearness';

/**
 * Whether what `target` stands in for is drawn: at once when `drawnAtOnce`, else once the stand-in
 * comes near the visible part of its scroll box (the closest `scrollBox`), and kept from then on;
 * always while `forced`. With `measureFirst` the stand-in is measured before the browser paints,
 * so what is already in reach is drawn in the same frame; without it only the observer decides,
 * for lists whose stand-ins are so many that measuring each would lay out the page once per run.
 */
export function useSeenOnce(
  target: RefObject<HTMLElement | null>,
  scrollBox: string,
  { drawnAtOnce, forced, measureFirst = false }: { drawnAtOnce: boolean; forced: boolean; measureFirst?: boolean },
): boolean {
  const [seen, setSeen] = useState(() => drawnAtOnce || !canObserve());
  if (forced && !seen) setSeen(true);
  const drawn = seen || forced;
  useLayoutEffect(() => {
    const element = target.current;
    const root = element?.closest(scrollBox);
    if (drawn || !element || !root) return;
    if (measureFirst && isInReach(element, root)) {
      setSeen(true);
      return;
    }
    return observeOnce(element, root, () => setSeen(true));
  }, [target, scrollBox, measureFirst, drawn]);
  return drawn;
}
