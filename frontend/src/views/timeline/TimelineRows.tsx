import { memo, useLayoutEffect, useMemo, useRef, useState, type CSSProperties, type RefObject } from 'react';
import type { Area, Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { taskHoverText } from '../../rules/days';
import type { TimelineRow } from '../../rules/timeline/rowList';
import { rowRunCutter, type RowRuns } from '../../rules/timeline/rowRuns';
import { RUNS_PER_SECTION, sameSection, sectionsOf } from '../runSections';
import { barSpan, collapsedBars } from '../../rules/timeline/bars';
import { gridRowOf, LEAST_ROW_HEIGHT } from '../../rules/timeline/grid';
import { rowKey, rowLabel, rowLineProject } from '../../rules/timeline/rows';
import type { BarPreviews } from './barPreview';
import { canObserve, isInReach } from '../taskview/onceVisible';
import { NEAR_PX, watchNearness } from './nearView';
import type { TimelineHandlers } from './handlers';
import { CollapsedBar, TimelineBar } from './TimelineBar';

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
export const ROWS_PER_BLOCK = 30;
/** The timeline grid's rows below its header: one per section of runs, each a row of the grid. */
export const sectionCount = (rowCount: number) => Math.ceil(Math.ceil(rowCount / ROWS_PER_BLOCK) / RUNS_PER_SECTION);

/**
 * The row list from grid row 2 on: a label cell per row, a row line or area shading, and the bars.
 * Drawn again only when what it shows changes, not when the header's days follow a scroll.
 */
export const TimelineRows = memo(function TimelineRows({ rows, ...props }: TimelineRowsProps) {
  const [cutRuns] = useState(() => rowRunCutter(ROWS_PER_BLOCK));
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
type RunSectionProps = Shared & { first: number; runs: RowRuns };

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

/**
 * Drawn while `target` is near the visible part of the timeline's scroll box: a grid of thousands
 * of rows costs the browser far more to lay out, on every change, than the few in view. Answers
 * whether it is near, and the height it had when it last went far.
 */
function useNearView(target: RefObject<HTMLDivElement | null>, firstRow: number, remembered?: number) {
  const [near, setNear] = useState(() => !canObserve() || inFirstView(firstRow));
  const [height, setHeight] = useState<number | undefined>(remembered);
  useLayoutEffect(() => {
    const element = target.current;
    const root = element?.closest('.tl-scroll');
    if (!canObserve() || !element || !root) return;
    // Before the browser paints: what is already in reach is drawn in the same frame.
    if (isInReach(element, root, NEAR_PX)) setNear(true);
    return watchNearness(element, root, (nowNear, measured) => {
      if (!nowNear && measured > 0) setHeight(measured);
      setNear(nowNear);
    });
  }, [target]);
  return { near, height };
}

/** A section of runs: a grid of its own runs on the timeline's day columns while near the view. */
const RunSection = memo(function RunSection({ first, runs, ...props }: RunSectionProps) {
  const marker = useRef<HTMLDivElement>(null);
  const { near, height } = useNearView(marker, first * ROWS_PER_BLOCK);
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
        <RowBlock key={n} {...props} run={first + n} gridRow={n + 1} rows={rows} />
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
const RowBlock = memo(function RowBlock(props: RowBlockProps) {
  const { run, rows } = props;
  const marker = useRef<HTMLDivElement>(null);
  const { near, height } = useNearView(marker, run * ROWS_PER_BLOCK, props.runHeights.get(run));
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
}, sameBlock);

type RowBlockProps = Shared & { run: number; gridRow: number; rows: readonly TimelineRow[] };

// A run of the same rows is the same array (see rowRuns), so a change draws again only the runs it touched.
function sameBlock(before: RowBlockProps, after: RowBlockProps): boolean {
  for (const key of Object.keys(after) as (keyof RowBlockProps)[]) if (before[key] !== after[key]) return false;
  return true;
}

const labelStyle = (gridRow: number, borderColor: string | undefined): CSSProperties => ({
  gridRow,
  gridColumn: 1,
  ...(borderColor ? { borderLeft: `3px solid ${borderColor}` } : null),
});

const acrossDays = (gridRow: number, dayCount: number): CSSProperties => ({ gridRow, gridColumn: `2 / ${dayCount + 2}` });

function RowLine({ projectId, gridRow, dayCount, handlers }: { projectId: string; gridRow: number; dayCount: number; handlers: TimelineHandlers }) {
  return (
    <div className="tl-row-line" data-project-id={projectId} style={acrossDays(gridRow, dayCount)} {...handlers.taskDrop('row-line', projectId)} />
  );
}

interface HeaderRowProps {
  row: Exclude<TimelineRow, { kind: 'task' }>;
  gridRow: number;
  dayCount: number;
  indexOf: ReadonlyMap<string, number>;
  today: string;
  inboxArea: Area | undefined;
  projectById: ReadonlyMap<string, Project>;
  /** Given only to a collapsed project, whose mini bars mark the open task. */
  selectedTaskId: string | undefined;
  handlers: TimelineHandlers;
}

const HeaderRow = memo(function HeaderRow({
  row,
  gridRow,
  dayCount,
  indexOf,
  today,
  inboxArea,
  projectById,
  selectedTaskId,
  handlers,
}: HeaderRowProps) {
  const label = rowLabel(row, inboxArea, today);
  const lineProject = rowLineProject(row);
  const hover = 'body' in label.hover ? label.hover : undefined;
  const drop = label.dropProjectId ? handlers.taskDrop('label', label.dropProjectId) : undefined;
  const project = row.kind === 'project-header' ? row.project : undefined;
  return (
    <>
      <div
        className={label.className}
        style={labelStyle(gridRow, label.borderColor)}
        onClick={() => handlers.labelClick(label.action)}
        {...(hover ? handlers.hoverProps(hover.title, hover.body) : null)}
        {...drop}
      >
        <span className="collapse-arrow">{label.arrow}</span>
        <span>{label.text}</span>
        {label.countText && <span className="tl-task-count">{label.countText}</span>}
      </div>
      {lineProject ? (
        <RowLine projectId={lineProject} gridRow={gridRow} dayCount={dayCount} handlers={handlers} />
      ) : (
        <div className="tl-area-bg" style={acrossDays(gridRow, dayCount)} />
      )}
      {row.kind === 'project-header' &&
        row.collapsed &&
        collapsedBars(row.tasks, indexOf, today).map(({ task, span }) => (
          <CollapsedBar
            key={task.id}
            task={task}
            project={projectById.get(task.projectId) ?? project}
            span={span}
            gridRow={gridRow}
            selected={task.id === selectedTaskId}
            today={today}
            handlers={handlers}
          />
        ))}
    </>
  );
});

interface TaskRowProps {
  task: Task;
  project: Project | undefined;
  gridRow: number;
  dayCount: number;
  indexOf: ReadonlyMap<string, number>;
  today: string;
  selected: boolean;
  expanded: boolean;
  display: DisplayToggles;
  tagColors: ReadonlyMap<string, string>;
  handlers: TimelineHandlers;
  previews: BarPreviews;
}

const TaskRow = memo(function TaskRow(props: TaskRowProps) {
  const { task, gridRow, today, handlers } = props;
  const label = rowLabel({ kind: 'task', task }, undefined, today);
  const overdue = 'overdue' in label.hover && label.hover.overdue;
  const span = barSpan(task, props.indexOf, today);
  return (
    <>
      <div
        className={label.className}
        style={labelStyle(gridRow, undefined)}
        data-task-id={task.id}
        draggable
        onDragStart={(event) => handlers.taskDragStart(event, task.id)}
        onDragEnd={handlers.taskDragEnd}
        onClick={() => handlers.labelClick(label.action)}
        onContextMenu={(event) => handlers.taskContextMenu(event, task.id)}
        onMouseEnter={() => handlers.hoverProps(task.title, taskHoverText(task, overdue, today), task.tags).onMouseEnter()}
        onMouseLeave={handlers.hoverEnd}
      >
        <span className={task.status === 'completed' ? 'tl-task-title strikethrough' : 'tl-task-title'}>{task.title}</span>
      </div>
      <RowLine projectId={task.projectId} gridRow={gridRow} dayCount={props.dayCount} handlers={handlers} />
      {span && (
        <TimelineBar
          task={task}
          project={props.project}
          start={span.start}
          end={span.end}
          gridRow={gridRow}
          selected={props.selected}
          expanded={props.expanded}
          display={props.display}
          today={today}
          tagColors={props.tagColors}
          handlers={handlers}
          previews={props.previews}
        />
      )}
    </>
  );
});
