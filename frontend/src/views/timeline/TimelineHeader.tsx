import { memo, useLayoutEffect, useMemo, useRef } from 'react';
import type { TimelineDay } from '../../rules/timeline/dayRange';
import type { DaySpan } from '../../rules/timeline/dayWindow';
import { gridColumnOf, headerCells, playheadHeaderHeight, weekendIndices, type HeaderCell } from '../../rules/timeline/grid';

/**
 * For each cell with a month label, the days its label may run over: up to the next month's
 * label. The list's first day may be a month's last, with the next month's label beside it.
 */
export function monthLabelRuns(cells: readonly HeaderCell[]): number[] {
  const runs = cells.map(() => 0);
  let next = cells.length;
  for (let i = cells.length - 1; i >= 0; i -= 1) {
    if (cells[i]!.monthLabel === undefined) continue;
    runs[i] = next - i;
    next = i;
  }
  return runs;
}

/** Grid row 1: the corner over the labels, then a cell per day of the drawn span. */
export const TimelineHeader = memo(function TimelineHeader({
  days,
  span,
  today,
  dayWidth,
}: {
  days: readonly TimelineDay[];
  span: DaySpan;
  today: string;
  dayWidth: number;
}) {
  const cells = useMemo(() => headerCells(days, today, dayWidth), [days, today, dayWidth]);
  const runs = useMemo(() => monthLabelRuns(cells), [cells]);
  return (
    <>
      <div className="tl-corner" style={{ gridRow: 1, gridColumn: 1 }} />
      {cells.slice(span.first, span.last + 1).map((cell, n) => (
        <div key={cell.day.text} className={cell.className} style={{ gridRow: 1, gridColumn: gridColumnOf(span.first + n) }}>
          {cell.monthLabel && (
            <span className="tl-month-label" style={{ maxWidth: runs[span.first + n]! * dayWidth }}>
              {cell.monthLabel}
            </span>
          )}
          <span className="tl-day-name">{cell.dayName}</span>
          <span className={cell.isToday ? 'tl-day-num tl-today-num' : 'tl-day-num'}>{cell.dayNum}</span>
        </div>
      ))}
    </>
  );
});

/** The last grid line of the row list, whose `sectionCount` sections are a grid row each, for things drawn down through every row. */
const rowsEnd = (sectionCount: number) => sectionCount + 2;

/** Shading over the Saturday and Sunday columns of the drawn span, above the row lines and under the bars. */
export const WeekendShading = memo(function WeekendShading({
  days,
  span,
  sectionCount,
}: {
  days: readonly TimelineDay[];
  span: DaySpan;
  sectionCount: number;
}) {
  const weekends = useMemo(() => weekendIndices(days), [days]);
  if (sectionCount === 0) return null;
  return (
    <>
      {weekends
        .filter((i) => i >= span.first && i <= span.last)
        .map((i) => (
          <div key={i} className="tl-weekend-overlay" style={{ gridRow: `2 / ${rowsEnd(sectionCount)}`, gridColumn: gridColumnOf(i) }} />
        ))}
    </>
  );
});

/** The today line from the header down through the last row; its dot sits just inside the header cell. */
export const TodayLine = memo(function TodayLine({ todayIndex, sectionCount }: { todayIndex: number; sectionCount: number }) {
  const line = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const cell = line.current?.parentElement?.querySelector<HTMLElement>('.tl-day-header');
    const height = cell?.getBoundingClientRect().height ?? 0;
    if (line.current && height > 0) line.current.style.setProperty('--header-h', `${playheadHeaderHeight(height)}px`);
  });
  return <div ref={line} className="tl-playhead" style={{ gridRow: `1 / ${rowsEnd(sectionCount)}`, gridColumn: gridColumnOf(todayIndex) }} />;
});
