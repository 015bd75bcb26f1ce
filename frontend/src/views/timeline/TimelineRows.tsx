import { memo, useLayoutEffect, useMemo, useRef, useState, type CSSProperties } from 'react';
import type { Area, Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { taskHoverText } from '../../rules/days';
import type { TimelineRow } from '../../rules/timeline/rowList';
import { rowRunCutter, type RowRuns } from '../../rules/timeline/rowRuns';
import { sameItems } from '../../rules/lookups';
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

/** Rows are drawn in runs of this many; a run far from view waits as empty grid rows. */
export const ROWS_PER_BLOCK = 30;
/** Runs are kept in sections of this many, so a change compares a few dozen sections and runs, not every run. */
const RUNS_PER_SECTION = 16;

/**
 * The row list from grid row 2 on: a label cell per row, a row line or area shading, and the bars.
 * Drawn again only when what it shows changes, not when the header's days follow a scroll.
 */
export const TimelineRows = memo(function TimelineRows({ rows, ...props }: TimelineRowsProps) {
  const [cutRuns] = useState(() => rowRunCutter(ROWS_PER_BLOCK));
  const runs = useMemo(() => cutRuns(rows), [cutRuns, rows]);
  const sections: number[] = [];
  for (let first = 0; first < runs.length; first += RUNS_PER_SECTION) sections.push(first);
  return (
    <>
      {sections.map((first) => (
        <RunSection key={first} {...props} first={first} runs={runs.slice(first, first + RUNS_PER_SECTION)} />
      ))}
    </>
  );
});

type RunSectionProps = Omit<TimelineRowsProps, 'rows'> & { first: number; runs: RowRuns };

const RunSection = memo(function RunSection({ first, runs, ...props }: RunSectionProps) {
  return (
    <>
      {runs.map((rows, n) => (
        <RowBlock key={first + n} {...props} run={first + n} rows={rows} />
      ))}
    </>
  );
}, sameSection);

function sameSection(before: RunSectionProps, after: RunSectionProps): boolean {
  for (const key of Object.keys(after) as (keyof RunSectionProps)[]) {
    if (key === 'runs' ? !sameItems(before.runs, after.runs) : before[key] !== after[key]) return false;
  }
  return true;
}

/**
 * Whether a run lies within reach of the view a fresh timeline opens on, scrolled to its top: such
 * runs are drawn at once, rather than measured first and drawn again in the same frame.
 */
const inFirstView = (run: number) => run * ROWS_PER_BLOCK * LEAST_ROW_HEIGHT < window.innerHeight + NEAR_PX;

/** The timeline grid's rows below its header: one per run of rows. */
export const runCount = (rowCount: number) => Math.ceil(rowCount / ROWS_PER_BLOCK);

const holds = (row: TimelineRow, ids: ReadonlySet<string> | string | undefined): boolean => {
  if (ids === undefined) return false;
  const has = (id: string) => (typeof ids === 'string' ? ids === id : ids.has(id));
  if (row.kind === 'task') return has(row.task.id);
  return row.kind === 'project-header' && row.collapsed && row.tasks.some((t) => has(t.id));
};

/**
 * A run of rows, drawn while it is near the visible part of the scroll box: a grid of thousands of
 * rows costs the browser far more to lay out, on every change, than the few in view. A run not
 * drawn keeps its place: the least row height for each of its rows at first, the height it had
 * when drawn later on. A run with the open task or an expanded checklist is always drawn: the one
 * must be there to be scrolled to, the other has no fixed height. Each run is a grid of its own
 * rows on the timeline's day columns, so the timeline's grid has a row per run, not per task:
 * WebKit lays out a grid of ten thousand rows in seconds.
 */
const RowBlock = memo(function RowBlock(props: RowBlockProps) {
  const { run, rows } = props;
  const [near, setNear] = useState(() => !canObserve() || inFirstView(run));
  const [height, setHeight] = useState<number | undefined>(undefined);
  const marker = useRef<HTMLDivElement>(null);
  const forced = rows.some((row) => holds(row, props.selectedTaskId) || (props.checklistExpansion.size > 0 && holds(row, props.checklistExpansion)));
  const drawn = near || forced;

  useLayoutEffect(() => {
    const target = marker.current;
    const root = target?.closest('.tl-scroll');
    if (!canObserve() || !target || !root) return;
    // Before the browser paints: a run already in reach is drawn in the same frame.
    if (isInReach(target, root, NEAR_PX)) setNear(true);
    return watchNearness(target, root, (nowNear, measured) => {
      if (!nowNear && measured > 0) setHeight(measured);
      setNear(nowNear);
    });
  }, []);

  const waiting = drawn ? undefined : (height ?? rows.length * LEAST_ROW_HEIGHT);
  return (
    <div
      ref={marker}
      className={drawn ? 'tl-row-run' : 'tl-row-run tl-row-run-waiting'}
      data-pending-rows={drawn ? undefined : rows.length}
      style={{ gridRow: gridRowOf(run), gridAutoRows: `minmax(${LEAST_ROW_HEIGHT}px, auto)`, minHeight: waiting }}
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

type RowBlockProps = Omit<TimelineRowsProps, 'rows'> & { run: number; rows: readonly TimelineRow[] };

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
