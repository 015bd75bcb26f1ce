import { useRef } from 'react';
import type { Task } from '../../model/types';
import { useListWait } from '../../windowing/useListWait';
import { CARD_GAP_PX, CARDS_PER_RUN, CardRun, cardRuns, holdsCardToDraw, standInStyle, type CardRunProps } from './CardRun';

export interface ColumnCardsProps extends Omit<CardRunProps, 'tasks' | 'drawAtOnce'> {
  tasks: readonly Task[];
  /** How many leading runs lie in reach of the first view (see `runsInReachAtStart`); none: the column waits whole. */
  runsAtStart: number;
}

/**
 * A column's cards. A column out of reach of the first view waits as one box of their height, so a
 * column far to the side costs one element, not one per run. Once the observer reports that box
 * near, the runs then in reach are drawn at once and each other run waits on its own. A column with
 * the selected or an expanded card does not wait: that card's run must be drawn.
 */
export function ColumnCards(props: ColumnCardsProps) {
  const { tasks, runsAtStart, ...shared } = props;
  const waiting = useRef<HTMLDivElement>(null);
  const cards = tasks.length;
  const span = useListWait(waiting, '.task-view-scroll', {
    items: cards,
    perRun: CARDS_PER_RUN,
    gap: CARD_GAP_PX,
    runsAtStart,
    forced: () => holdsCardToDraw(tasks, shared.selectedTaskId, shared.expandedCards),
  });
  if (span === undefined) return cards > 0 ? <div ref={waiting} data-pending-cards={cards} style={standInStyle(cards)} /> : null;
  return cardRuns(tasks).map((run, i) => <CardRun key={i} tasks={run} drawAtOnce={i >= span.from && i < span.to} {...shared} />);
}
