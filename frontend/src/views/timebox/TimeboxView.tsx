import { useEffect, useRef, type MouseEvent } from 'react';
import type { TimeBlock } from '../../model/types';
import { formatDate, noonOf } from '../../rules/days';
import type { ShownTaskBlock } from '../../rules/timebox/dayBlocks';
import type { DropPreview as Preview } from '../../rules/timebox/drops';
import type { Grid } from '../../rules/timebox/slots';
import type { TimeboxSummary } from '../../rules/timebox/summary';
import { FreeBlock, type FreeBlockCallbacks } from './FreeBlock';
import { DropPreview, NowLine } from './GridMarks';
import { SummaryBar } from './SummaryBar';
import { ScheduleGrid, type ScheduleGridProps } from './ScheduleGrid';
import { TaskBlock, type TaskBlockCallbacks } from './TaskBlock';
import type { TimeboxCardCallbacks } from './TimeboxCard';
import { TimeboxTaskList, type TaskListData } from './TimeboxTaskList';

export type GridCallbacks = Omit<ScheduleGridProps, 'grid' | 'slotHeight' | 'dropIndex' | 'hoverProps' | 'children'>;

export interface TimeboxViewProps extends TaskListData {
  sidebarWidth: number;
  onSidebarResizeStart(event: MouseEvent): void;
  onSidebarResizeReset(): void;
  summary: TimeboxSummary;
  grid: Grid;
  slotHeight: number;
  dropIndex: number | null;
  preview: Preview | null;
  nowMinute: number;
  taskBlocks: readonly ShownTaskBlock[];
  freeBlocks: readonly TimeBlock[];
  selectedFreeBlockId: string | null;
  editingFreeBlockId: string | null;
  /** The height of the schedule's scroll area, at most once an animation frame while it changes. */
  onScheduleAreaHeight(height: number): void;
  cardCallbacks: TimeboxCardCallbacks;
  gridCallbacks: GridCallbacks;
  taskBlockCallbacks: TaskBlockCallbacks;
  freeBlockCallbacks: FreeBlockCallbacks;
}

const headerFormat: Intl.DateTimeFormatOptions = { weekday: 'long', month: 'long', day: 'numeric', year: 'numeric' };

/** The day planner: the tasks to plan beside the schedule of the planner day. */
export function TimeboxView(props: TimeboxViewProps) {
  const { grid, slotHeight, hoverProps, display, today, tagColors } = props;
  const scrollArea = useScheduleHeight(props.onScheduleAreaHeight);
  return (
    <section className="timebox-view">
      <div className="tb-sidebar" style={{ width: props.sidebarWidth, minWidth: props.sidebarWidth }}>
        <TimeboxTaskList
          runs={props.runs}
          projectById={props.projectById}
          selectedTaskId={props.selectedTaskId}
          display={display}
          today={today}
          tagColors={tagColors}
          hoverProps={hoverProps}
          {...props.cardCallbacks}
        />
        <div
          className="resize-handle tb-sidebar-resize"
          role="separator"
          aria-label="Resize timebox sidebar"
          onMouseDown={props.onSidebarResizeStart}
          onDoubleClick={props.onSidebarResizeReset}
        />
      </div>
      <div className="tb-schedule">
        <div className="tb-schedule-header">{formatDate(noonOf(today), headerFormat)}</div>
        <SummaryBar summary={props.summary} />
        <div className="tb-schedule-scroll" ref={scrollArea}>
          <ScheduleGrid grid={grid} slotHeight={slotHeight} dropIndex={props.dropIndex} hoverProps={hoverProps} {...props.gridCallbacks}>
            {props.freeBlocks.map((block) => (
              <FreeBlock
                key={block.id}
                block={block}
                grid={grid}
                slotHeight={slotHeight}
                selected={block.id === props.selectedFreeBlockId}
                editing={block.id === props.editingFreeBlockId}
                hoverProps={hoverProps}
                {...props.freeBlockCallbacks}
              />
            ))}
            {props.taskBlocks.map(({ block, task }) => (
              <TaskBlock
                key={block.id}
                block={block}
                task={task}
                project={props.projectById.get(task.projectId)}
                grid={grid}
                slotHeight={slotHeight}
                selected={task.id === props.selectedTaskId}
                display={display}
                today={today}
                tagColors={tagColors}
                hoverProps={hoverProps}
                {...props.taskBlockCallbacks}
              />
            ))}
            {props.preview && <DropPreview preview={props.preview} slotHeight={slotHeight} />}
            <NowLine nowMinute={props.nowMinute} grid={grid} slotHeight={slotHeight} />
          </ScheduleGrid>
        </div>
      </div>
    </section>
  );
}

/** Watches the scroll area's height while the view is shown, reporting it once per animation frame. */
function useScheduleHeight(onHeight: (height: number) => void) {
  const area = useRef<HTMLDivElement>(null);
  const latest = useRef(onHeight);
  latest.current = onHeight;
  useEffect(() => {
    const element = area.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    let frame: number | null = null;
    const observer = new ResizeObserver(() => {
      if (frame !== null) return;
      frame = requestAnimationFrame(() => {
        frame = null;
        latest.current(element.clientHeight);
      });
    });
    observer.observe(element);
    return () => {
      observer.disconnect();
      if (frame !== null) cancelAnimationFrame(frame);
    };
  }, []);
  return area;
}
