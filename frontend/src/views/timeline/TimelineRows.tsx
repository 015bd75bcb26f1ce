import { memo, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import type { Area, Project } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { TimelineRow } from '../../rules/timeline/rowList';
import { gridRowOf, LEAST_ROW_HEIGHT } from '../../rules/timeline/grid';
import { rowKey } from '../../rules/timeline/rows';
import { NEAR_PX } from '../../windowing/nearness';
import { runCutter, type Runs } from '../../windowing/runs';
import { RUNS_PER_SECTION, sameSection, sectionCount, sectionsOf } from '../../windowing/sections';
import { useNear } from '../../windowing/useNear';
import type { BarPreviews } from './barPreview';
import type { TimelineHandlers } from './handlers';
import { HeaderRow, TaskRow } from './TimelineRowCells';

export interface TimelineRowsProps {
  rows: readonly TimelineRow[];
  indexOf: ReadonlyMap<string, number>;
  dayCount: number;
  today: string;
  inboxArea: Area | undefined;
  projectById: ReadonlyMap<string, Project>;
  selectedTaskId: string | undefined;
  checklistExpansion: ReadonlySet<string>;
  display: DisplayToggles;
  tagColors: ReadonlyMap<string, string>;
  handlers: TimelineHandlers;
  previews: BarPreviews;
}

/** Rows are drawn in runs of this many; a run far from view waits as an empty box of its height. */
export const ROWS_PER_RUN = 30;
/** The timeline grid's rows below its header: one per section of runs, each a row of the grid. */
export const rowSectionCount = (rows: number) => sectionCount(rows, ROWS_PER_RUN);

/**
 * The row list from grid row 2 on: a label cell per row, a row line or area shading, and the bars.
 * Drawn again only when what it shows changes, not when the header's days follow a scroll.
 */
export const TimelineRows = memo(function TimelineRows({ rows, ...props }: TimelineRowsProps) {
  const [cutRuns] = useState(() => runCutter<TimelineRow>(ROWS_PER_RUN));
  // The heights runs had when last drawn, kept while their section waits.
  const [runHeights] = useState(() => new Map<number, number>());
  const runs = useMemo(() => cutRuns(rows), [cutRuns, rows]);
  return (
    <>
      {sectionsOf(runs).map((section) => (
        <RunSection key={section.first} {...props} first={section.first} runs={section.runs} runHeights={runHeights} />
      ))}
    </>
  );
});

type Shared = Omit<TimelineRowsProps, 'rows'> & { runHeights: Map<number, number> };
type RunSectionProps = Shared & { first: number; runs: Runs<TimelineRow> };

/**
 * Whether rows from `firstRow` on may lie within reach of the view a fresh timeline opens on,
 * scrolled to its top: they are drawn at once, rather than measured first and drawn again in the
 * same frame.
 */
const inFirstView = (firstRow: number) => firstRow * LEAST_ROW_HEIGHT < window.innerHeight + NEAR_PX;

const holds = (row: TimelineRow, ids: ReadonlySet<string> | string | undefined): boolean => {
  if (ids === undefined) return false;
  const has = (id: string) => (typeof ids === 'string' ? ids === id : ids.has(id));
  if (row.kind === 'task') return has(row.task.id);
  return row.kind === 'project-header' && row.collapsed && row.tasks.some((t) => has(t.id));
};

/** Whether the rows hold the open task or an expanded checklist: those are always drawn. */
const holdsForced = (rows: readonly TimelineRow[], props: Pick<TimelineRowsProps, 'selectedTaskId' | 'checklistExpansion'>) =>
  rows.some((row) => holds(row, props.selectedTaskId) || (props.checklistExpansion.size > 0 && holds(row, props.checklistExpansion)));

/** Whether `target`, which holds rows from `firstRow` on, is near the visible part of the timeline, and its height when it last went far. */
const useNearView = (target: RefObject<HTMLDivElement | null>, firstRow: number, remembered?: number) =>
  useNear(target, '.tl-scroll', inFirstView(firstRow), remembered);

/** A section of runs: a grid of its own runs on the timeline's day columns while near the view. */
const RunSection = memo(function RunSection({ first, runs, ...props }: RunSectionProps) {
  const marker = useRef<HTMLDivElement>(null);
  const { near, height } = useNearView(marker, first * ROWS_PER_RUN);
  const drawn = near || runs.some((rows) => holdsForced(rows, props));
  const gridRow = gridRowOf(first / RUNS_PER_SECTION);
  if (!drawn) {
    const rowCount = runs.reduce((sum, rows) => sum + rows.length, 0);
    const estimate = runs.reduce((sum, rows, n) => sum + (props.runHeights.get(first + n) ?? rows.length * LEAST_ROW_HEIGHT), 0);
    return (
      <div
        ref={marker}
        className="tl-row-section tl-row-section-waiting"
        data-pending-rows={rowCount}
        style={{ gridRow, minHeight: height ?? estimate }}
      />
    );
  }
  return (
    <div ref={marker} className="tl-row-section" style={{ gridRow }}>
      {runs.map((rows, n) => (
        <RowRun key={n} {...props} run={first + n} gridRow={n + 1} rows={rows} />
      ))}
    </div>
  );
}, sameSection);

/**
 * A run of rows, drawn while it is near the visible part of the scroll box. A run not drawn keeps
 * its place: the least row height for each of its rows at first, the height it had when drawn
 * later on. A run with the open task or an expanded checklist is always drawn: the one must be
 * there to be scrolled to, the other has no fixed height. Each run is a grid of its own rows on
 * the timeline's day columns, so a change lays out its own run: WebKit lays out a grid of ten
 * thousand rows in seconds.
 */
const RowRun = memo(function RowRun(props: RowRunProps) {
  const { run, rows } = props;
  const marker = useRef<HTMLDivElement>(null);
  const { near, height } = useNearView(marker, run * ROWS_PER_RUN, props.runHeights.get(run));
  const drawn = near || holdsForced(rows, props);
  const { runHeights } = props;
  useLayoutEffect(() => {
    if (height !== undefined) runHeights.set(run, height);
  }, [runHeights, run, height]);

  const waiting = drawn ? undefined : (height ?? rows.length * LEAST_ROW_HEIGHT);
  return (
    <div
      ref={marker}
      className={drawn ? 'tl-row-run' : 'tl-row-run tl-row-run-waiting'}
      data-pending-rows={drawn ? undefined : rows.length}
      style={{ gridRow: props.gridRow, gridAutoRows: `minmax(${LEAST_ROW_HEIGHT}px, auto)`, minHeight: waiting }}
    >
      {drawn &&
        rows.map((row, n) => {
          const gridRow = n + 1;
          return row.kind === 'task' ? (
            <TaskRow
              key={rowKey(row)}
              task={row.task}
              project={props.projectById.get(row.task.projectId)}
              gridRow={gridRow}
              dayCount={props.dayCount}
              indexOf={props.indexOf}
              today={props.today}
              selected={row.task.id === props.selectedTaskId}
              expanded={props.checklistExpansion.has(row.task.id)}
              display={props.display}
              tagColors={props.tagColors}
              handlers={props.handlers}
              previews={props.previews}
            />
          ) : (
            <HeaderRow
              key={rowKey(row)}
              row={row}
              gridRow={gridRow}
              dayCount={props.dayCount}
              indexOf={props.indexOf}
              today={props.today}
              inboxArea={props.inboxArea}
              projectById={props.projectById}
              selectedTaskId={row.kind === 'project-header' && row.collapsed ? props.selectedTaskId : undefined}
              handlers={props.handlers}
            />
          );
        })}
    </div>
  );
});

// A run of the same rows is the same array (see the run cutter), so a change draws again only the runs it touched.
type RowRunProps = Shared & { run: number; gridRow: number; rows: readonly TimelineRow[] };
