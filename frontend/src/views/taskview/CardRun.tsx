import { memo, useRef, type CSSProperties } from 'react';
import type { Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { cutRuns } from '../../windowing/runs';
import { useSeenOnce } from '../../windowing/useSeenOnce';
import { TaskCard } from './TaskCard';

/** Cards are drawn in runs of this many; a run far from view waits as an empty box of its height. */
export const CARDS_PER_RUN = 20;
export const CARD_GAP_PX = 6;
const CARD_HEIGHT_PX = 70;
/** The height of a full run's stand-in at the default text size. */
export const RUN_HEIGHT_PX = CARDS_PER_RUN * (CARD_HEIGHT_PX + CARD_GAP_PX);

export interface CardRunProps {
  tasks: readonly Task[];
  selectedTaskId: string | undefined;
  expandedCards: ReadonlySet<string>;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  /** Drawn with the column, without waiting for the observer: the run is estimated to be in reach. */
  drawAtOnce?: boolean;
}

/**
 * A run of cards, drawn once it comes near the visible part of the Task View and kept from then
 * on. The box that stands in for it has exactly the height of its cards, so the columns and their
 * scroll ranges look the same either way. A run with the selected or an expanded card is always
 * drawn: the selected card must exist to be scrolled into view, and an expanded one has no fixed height.
 */
export const CardRun = memo(function CardRun(props: CardRunProps) {
  const { tasks, selectedTaskId, expandedCards } = props;
  const waiting = useRef<HTMLDivElement>(null);
  // Only the observer decides what is in reach: measuring each run here would lay out the whole
  // page once per run while thousands of cards load. The stand-ins' fixed heights give it the
  // positions, and its first report comes with the next frame's own layout.
  const drawn = useSeenOnce(waiting, '.task-view-scroll', {
    drawnAtOnce: props.drawAtOnce === true,
    forced: holdsCardToDraw(tasks, selectedTaskId, expandedCards),
  });

  if (!drawn) {
    return <div ref={waiting} data-pending-cards={tasks.length} style={standInStyle(tasks.length)} />;
  }
  return (
    <>
      {tasks.map((task) => (
        <TaskCard
          key={task.id}
          task={task}
          selected={task.id === selectedTaskId}
          expanded={expandedCards.has(task.id)}
          display={props.display}
          today={props.today}
          tagColors={props.tagColors}
        />
      ))}
    </>
  );
});

/** Whether `tasks` hold the selected card, which must exist to be scrolled to, or an expanded one, which has no fixed height. */
export function holdsCardToDraw(tasks: readonly Task[], selectedTaskId: string | undefined, expandedCards: ReadonlySet<string>): boolean {
  return tasks.some((t) => t.id === selectedTaskId || expandedCards.has(t.id));
}

/** The box that stands in for `cards` cards: exactly their height, gaps included, at any text size. */
export function standInStyle(cards: number): CSSProperties {
  return { height: `calc(${cards} * ${CARD_HEIGHT_PX}px * var(--font-scale, 1) + ${(cards - 1) * CARD_GAP_PX}px)`, flex: 'none' };
}

/** The column's tasks in runs of `CARDS_PER_RUN`. */
export const cardRuns = (tasks: readonly Task[]) => cutRuns(tasks, CARDS_PER_RUN);
