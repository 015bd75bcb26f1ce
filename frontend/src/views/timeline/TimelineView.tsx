import { memo, useCallback, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import type { Area, Project } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { TimelineRow } from '../../rules/timeline/rowList';
import type { DayRange } from '../../rules/timeline/dayRange';
import { drawnDaySpan, openingDaySpan, sameSpan, type DaySpan } from '../../rules/timeline/dayWindow';
import { gridTemplateColumns, LABEL_HANDLE_INSET, scrollLeftForToday } from '../../rules/timeline/grid';
import { dayWidth } from '../../rules/timeline/zoom';
import { canObserve } from '../../windowing/nearness';
import type { BarPreviews } from './barPreview';
import type { TimelineHandlers } from './handlers';
import { TimelineHeader, TodayLine, WeekendShading } from './TimelineHeader';
import { rowSectionCount, TimelineRows } from './TimelineRows';
import { TimelineToolbar } from './TimelineToolbar';

export interface TimelineViewProps {
  range: DayRange;
  rows: readonly TimelineRow[];
  today: string;
  zoom: number;
  labelWidth: number;
  display: DisplayToggles;
  selectedTaskId: string | undefined;
  checklistExpansion: ReadonlySet<string>;
  inboxArea: Area | undefined;
  projectById: ReadonlyMap<string, Project>;
  tagColors: ReadonlyMap<string, string>;
  /** Today is scrolled into view whenever this changes: entering the view, a new focus filter or tag. */
  scrollKey: string;
  handlers: TimelineHandlers;
  previews: BarPreviews;
}

export const TimelineView = memo(function TimelineView(props: TimelineViewProps) {
  const { range, rows, today, labelWidth, handlers } = props;
  const width = dayWidth(props.zoom);
  const scroll = useRef<HTMLDivElement>(null);
  const todayIndex = range.indexOf.get(today);
  const dayCount = range.days.length;
  const latest = useRef({ todayIndex, width, labelWidth, dayCount });
  latest.current = { todayIndex, width, labelWidth, dayCount };

  // Where nothing is laid out (no observer of what is in view either), every day is drawn.
  const [span, setSpan] = useState<DaySpan>(() =>
    canObserve() ? openingDaySpan(todayIndex, window.innerWidth, labelWidth, width, dayCount) : { first: 0, last: dayCount - 1 },
  );
  const measureSpan = useCallback(() => {
    const box = scroll.current;
    const { width, labelWidth, dayCount } = latest.current;
    if (!box || box.clientWidth === 0 || !canObserve()) {
      setSpan((shown) => (sameSpan(shown, { first: 0, last: dayCount - 1 }) ? shown : { first: 0, last: dayCount - 1 }));
      return;
    }
    const next = drawnDaySpan(box.scrollLeft, box.clientWidth, labelWidth, width, dayCount);
    setSpan((shown) => (sameSpan(shown, next) ? shown : next));
  }, []);

  // Zooming keeps the scroll position; only the scroll key brings today back.
  useLayoutEffect(() => {
    const box = scroll.current;
    if (!box) return;
    const left = scrollLeftForToday(latest.current.todayIndex, latest.current.width, box.clientWidth);
    if (left !== undefined) box.scrollLeft = left;
  }, [props.scrollKey]);

  // After the scroll above, so that a fresh view measures where it opened.
  useLayoutEffect(measureSpan, [measureSpan, props.scrollKey, width, labelWidth, dayCount]);
  useLayoutEffect(() => {
    window.addEventListener('resize', measureSpan);
    return () => window.removeEventListener('resize', measureSpan);
  }, [measureSpan]);

  // The runs of rows lay their cells on the same columns, each as a grid of its own.
  const columns = gridTemplateColumns(labelWidth, dayCount, width);
  const gridStyle = { gridTemplateColumns: columns, '--tl-columns': columns, '--day-width': `${width}px` } as CSSProperties;
  return (
    <section className="timeline-view">
      <TimelineToolbar zoom={props.zoom} handlers={handlers} />
      <div className="tl-scroll-wrapper">
        <div
          className="tl-label-resize-handle"
          role="separator"
          aria-label="Resize timeline labels"
          style={{ left: labelWidth - LABEL_HANDLE_INSET }}
          onMouseDown={(event) => handlers.startLabelResize(event, labelWidth)}
          onDoubleClick={handlers.resetLabelWidth}
        />
        {/* Focusable, so the keyboard can scroll the days and rows as well. */}
        <div className="tl-scroll" ref={scroll} role="region" aria-label="Timeline" tabIndex={0} onScroll={measureSpan}>
          <div className="tl-grid" style={gridStyle}>
            <TimelineHeader days={range.days} span={span} today={today} dayWidth={width} />
            <TimelineRows
              rows={rows}
              indexOf={range.indexOf}
              dayCount={dayCount}
              today={today}
              inboxArea={props.inboxArea}
              projectById={props.projectById}
              selectedTaskId={props.selectedTaskId}
              checklistExpansion={props.checklistExpansion}
              display={props.display}
              tagColors={props.tagColors}
              handlers={handlers}
              previews={props.previews}
            />
            <WeekendShading days={range.days} span={span} sectionCount={rowSectionCount(rows.length)} />
            {todayIndex !== undefined && <TodayLine todayIndex={todayIndex} sectionCount={rowSectionCount(rows.length)} />}
          </div>
        </div>
        <div className="tl-scrollbar-cover" style={{ width: labelWidth }} />
      </div>
    </section>
  );
});
