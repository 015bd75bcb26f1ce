import { memo, useRef, type RefObject } from 'react';
import { CARDS_PER_RUN, type ListEntry, type ListRuns } from '../../rules/timebox/listRuns';
import { LOOKAHEAD_PX } from '../../windowing/nearness';
import { sameSection } from '../../windowing/sections';
import { useSeenOnce } from '../../windowing/useSeenOnce';
import { classes } from './content';
import type { TimeboxTaskListProps } from './taskListProps';
import { TimeboxCard } from './TimeboxCard';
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

/** Drawn once near the list's visible part, checked before the browser paints, so what is already in reach is drawn in the same frame. */
const useSeenInList = (target: RefObject<HTMLDivElement | null>, drawnAtOnce: boolean, forced: boolean) =>
  useSeenOnce(target, '.tb-sidebar-list', { drawnAtOnce, forced, measureFirst: true });

/** The stand-in of cards not drawn yet: as high as they will roughly be, at the type's scale. */
function StandIn({ target, entries }: { target: RefObject<HTMLDivElement | null>; entries: readonly ListEntry[] }) {
  const dividers = entries.filter((e) => e.divider !== null).length;
  const height = `calc((${entries.length * CARD_PX}px + ${dividers * DIVIDER_PX}px) * var(--font-scale, 1))`;
  return <div ref={target} data-pending-cards={entries.length} style={{ height, flex: 'none' }} />;
}

/**
 * A section of runs, which waits as one stand-in until it comes near: a list of tens of thousands
 * of tasks gives the browser a few dozen boxes to lay out and watch, not one per run.
 */
export const CardSection = memo(function CardSection({ first, runs, ...props }: CardSectionProps) {
  const waiting = useRef<HTMLDivElement>(null);
  const drawn = useSeenInList(
    waiting,
    nearListTop(first, window.innerHeight),
    runs.some((entries) => entries.some((e) => e.task.id === props.selectedTaskId)),
  );
  if (!drawn) return <StandIn target={waiting} entries={runs.flat()} />;
  return (
    <>
      {runs.map((entries, n) => (
        <CardRun key={n} entries={entries} atTop={nearListTop(first + n, window.innerHeight)} {...props} />
      ))}
    </>
  );
}, sameSection);

export interface CardSectionProps extends Omit<CardRunProps, 'entries' | 'atTop'> {
  /** The index of the section's first run in the list. */
  first: number;
  runs: ListRuns;
}

/**
 * A run of list cards, drawn once it comes near the visible part of the list and kept from then
 * on. A run holding the selected task is always drawn, so that its card can be scrolled to.
 */
export const CardRun = memo(function CardRun({ entries, projectById, selectedTaskId, atTop = false, ...shared }: CardRunProps) {
  const waiting = useRef<HTMLDivElement>(null);
  const drawn = useSeenInList(
    waiting,
    atTop,
    entries.some((e) => e.task.id === selectedTaskId),
  );
  if (!drawn) return <StandIn target={waiting} entries={entries} />;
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
