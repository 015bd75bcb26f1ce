import { useLayoutEffect, useRef, useState } from 'react';
import type { Task } from '../../model/types';
import { canObserve, LOOKAHEAD_PX, observeOnce } from '../../windowing/nearness';
import { runsInReachOfBody, type RunSpan } from '../../windowing/startReach';
import { CARD_GAP_PX, CARDS_PER_RUN, CardRun, cardRuns, holdsCardToDraw, standInStyle, type CardRunProps } from './CardRun';

export interface ColumnCardsProps extends Omit<CardRunProps, 'tasks' | 'drawAtOnce'> {
  tasks: readonly Task[];
  /** How many leading runs lie in reach of the first view (see `runsInReachAtStart`); none: the column waits whole. */
  runsAtStart: number;
}

const NONE_AT_ONCE: RunSpan = { from: 0, to: 0 };
const lookaheadOf = (box: DOMRect) => ({ top: box.top - LOOKAHEAD_PX, bottom: box.bottom + LOOKAHEAD_PX });

/**
 * A column's cards. A column out of reach of the first view waits as one box of their height, so a
 * column far to the side costs one element, not one per run. Once the observer reports that box
 * near, the runs then in reach are drawn at once and each other run waits on its own. A column with
 * the selected or an expanded card does not wait: that card's run must be drawn.
 */
export function ColumnCards(props: ColumnCardsProps) {
  const { tasks, runsAtStart, ...shared } = props;
  const [atOnce, setAtOnce] = useState<RunSpan | undefined>(() => (runsAtStart > 0 || !canObserve() ? { from: 0, to: runsAtStart } : undefined));
  const waiting = useRef<HTMLDivElement>(null);
  const forced = atOnce === undefined && holdsCardToDraw(tasks, shared.selectedTaskId, shared.expandedCards);
  if (forced) setAtOnce(NONE_AT_ONCE);
  const span = forced ? NONE_AT_ONCE : atOnce;
  const waits = span === undefined && tasks.length > 0;
  const cards = tasks.length;

  useLayoutEffect(() => {
    const target = waiting.current;
    const root = target?.closest('.task-view-scroll');
    if (!waits || !target || !root) return;
    return observeOnce(target, root, (entry) => {
      // The report's root box already holds the lookahead; without one, the box is measured.
      const reach = entry.rootBounds ?? lookaheadOf(root.getBoundingClientRect());
      setAtOnce(runsInReachOfBody(entry.boundingClientRect, reach, cards, CARDS_PER_RUN, CARD_GAP_PX));
    });
  }, [waits, cards]);

  if (span === undefined) return cards > 0 ? <div ref={waiting} data-pending-cards={cards} style={standInStyle(cards)} /> : null;
  return cardRuns(tasks).map((run, i) => <CardRun key={i} tasks={run} drawAtOnce={i >= span.from && i < span.to} {...shared} />);
}
