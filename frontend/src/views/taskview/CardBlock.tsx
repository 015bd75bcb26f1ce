import { memo, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import type { Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { canObserve, observeOnce } from './onceVisible';
import { TaskCard } from './TaskCard';

/** Cards are drawn in runs of this many; a run far from view waits as an empty box of its height. */
export const CARDS_PER_BLOCK = 20;
export const CARD_GAP_PX = 6;
const CARD_HEIGHT_PX = 70;
/** The height of a full run's stand-in at the default text size. */
export const RUN_HEIGHT_PX = CARDS_PER_BLOCK * (CARD_HEIGHT_PX + CARD_GAP_PX);

export interface CardBlockProps {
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
export const CardBlock = memo(function CardBlock(props: CardBlockProps) {
  const { tasks, selectedTaskId, expandedCards } = props;
  const [seen, setSeen] = useState(() => props.drawAtOnce === true || !canObserve());
  const waiting = useRef<HTMLDivElement>(null);
  const forced = holdsCardToDraw(tasks, selectedTaskId, expandedCards);
  if (forced && !seen) setSeen(true);
  const drawn = seen || forced;

  // Only the observer decides what is in reach: measuring each run here would lay out the whole
  // page once per run while thousands of cards load. The stand-ins' fixed heights give it the
  // positions, and its first report comes with the next frame's own layout.
  useLayoutEffect(() => {
    const target = waiting.current;
    const root = target?.closest('.task-view-scroll');
    if (drawn || !target || !root) return;
    return observeOnce(target, root, () => setSeen(true));
  }, [drawn]);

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

/** The column's tasks in runs of `CARDS_PER_BLOCK`. */
export function cardBlocks(tasks: readonly Task[]): Task[][] {
  const blocks: Task[][] = [];
  for (let i = 0; i < tasks.length; i += CARDS_PER_BLOCK) blocks.push(tasks.slice(i, i + CARDS_PER_BLOCK));
  return blocks;
}
