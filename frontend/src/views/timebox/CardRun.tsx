import { memo, useLayoutEffect, useRef, useState } from 'react';
import { canObserve, isInReach, LOOKAHEAD_PX, observeOnce } from '../taskview/onceVisible';
import { classes } from './content';
import { TimeboxCard } from './TimeboxCard';
import { CARDS_PER_RUN, type ListEntry } from '../../rules/timebox/listRuns';
import type { TimeboxTaskListProps } from './taskListProps';
// Roughly one card with its meta line, and a divider: the stand-in only holds the scroll range
// until the run comes near, which happens below the visible part, so a wrong guess never jumps.
const CARD_PX = 56;
const DIVIDER_PX = 22;

export interface CardRunProps extends Omit<TimeboxTaskListProps, 'runs'> {
  entries: readonly ListEntry[];
  /** Whether the run lies within reach of the list's top, where a fresh list opens: it is drawn at once. */
  atTop?: boolean;
}

/** Whether the run at `index` lies within reach of the top of a list that is `height` high. */
export const nearListTop = (index: number, height: number) => index * CARDS_PER_RUN * CARD_PX < height + LOOKAHEAD_PX;

/**
 * A run of list cards, drawn once it comes near the visible part of the list and kept from then
 * on. A run holding the selected task is always drawn, so that its card can be scrolled to.
 */
export const CardRun = memo(function CardRun({ entries, projectById, selectedTaskId, atTop = false, ...shared }: CardRunProps) {
  const [seen, setSeen] = useState(() => !canObserve() || atTop);
  const waiting = useRef<HTMLDivElement>(null);
  const forced = entries.some((e) => e.task.id === selectedTaskId);
  if (forced && !seen) setSeen(true);
  const drawn = seen || forced;

  // Before the browser paints: a run already in reach is drawn in the same frame.
  useLayoutEffect(() => {
    const target = waiting.current;
    const root = target?.closest('.tb-sidebar-list');
    if (drawn || !target || !root) return;
    if (isInReach(target, root)) {
      setSeen(true);
      return;
    }
    return observeOnce(target, root, () => setSeen(true));
  }, [drawn]);

  if (!drawn) {
    const dividers = entries.filter((e) => e.divider !== null).length;
    const height = `calc((${entries.length * CARD_PX}px + ${dividers * DIVIDER_PX}px) * var(--font-scale, 1))`;
    return <div ref={waiting} data-pending-cards={entries.length} style={{ height, flex: 'none' }} />;
  }
  return (
    <>
      {entries.map(({ task, divider }) => [
        divider !== null && (
          <div key={`divider-${task.id}`} className={classes('tb-group-divider', divider === 'Overdue' && 'tb-group-overdue')}>
            {divider}
          </div>
        ),
        <TimeboxCard key={task.id} task={task} project={projectById.get(task.projectId)} selected={task.id === selectedTaskId} {...shared} />,
      ])}
    </>
  );
});
