import { memo, useRef, type DragEvent, type MouseEvent, type PointerEvent, type ReactNode } from 'react';
import { slotLabel } from '../../rules/days';
import { indexAt, slotOfIndex, type Grid } from '../../rules/timebox/slots';
import type { HoverProps } from '../hover';
import { classes, clearHover } from './content';

export interface ScheduleGridProps {
  grid: Grid;
  slotHeight: number;
  /** The slot index a drag is over, or null. */
  dropIndex: number | null;
  hoverProps: HoverProps;
  onCreateFreeBlock(index: number): void;
  /** A drag is over the slot at `index`; answers whether a drop there is taken (no tag is dragged). */
  onSlotDragOver(index: number): boolean;
  onSlotDragLeave(): void;
  onSlotDrop(index: number): void;
  /** A pointer release on the grid outside blocks, buttons and fields. */
  onEmptyRelease(): void;
  /** Whether a block drag runs, during which releases are ignored. */
  blockDragActive(): boolean;
  children?: ReactNode;
}

const SLOT_HOVER =
  'Drag a task from the sidebar to schedule it here.\n\nDouble-click to block out time for non-todo items like lunch or coffee breaks.';
const onBlock = (target: EventTarget) => target instanceof Element && !!target.closest('.tb-block, .tb-timeblock');
const onControl = (target: EventTarget) => target instanceof Element && !!target.closest('button, input, textarea, select');

/** The column of slots, the blocks on it and the pointer routing of its empty parts. */
export function ScheduleGrid(props: ScheduleGridProps) {
  const { grid, slotHeight, dropIndex, hoverProps } = props;
  const hovered = useRef<number | null>(null);
  const indexOf = (event: { clientY: number; currentTarget: Element }) =>
    indexAt(event.clientY - event.currentTarget.getBoundingClientRect().top, slotHeight, grid);

  // Blocks keep their own hover help; the grid's changes only when the pointer reaches a new slot.
  const onMouseMove = (event: MouseEvent<HTMLDivElement>) => {
    if (onBlock(event.target)) {
      hovered.current = null;
      return;
    }
    const index = indexOf(event);
    if (index === hovered.current) return;
    hovered.current = index;
    hoverProps(slotLabel(slotOfIndex(index, grid)), SLOT_HOVER).onMouseEnter();
  };
  const onMouseLeave = () => {
    hovered.current = null;
    clearHover(hoverProps);
  };
  const onDragOver = (event: DragEvent<HTMLDivElement>) => {
    if (!props.onSlotDragOver(indexOf(event))) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'move';
  };
  const onDragLeave = (event: DragEvent<HTMLDivElement>) => {
    if (event.relatedTarget instanceof Node && event.currentTarget.contains(event.relatedTarget)) return;
    props.onSlotDragLeave();
  };
  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    props.onSlotDrop(indexOf(event));
  };
  const onDoubleClick = (event: MouseEvent<HTMLDivElement>) => {
    if (!onBlock(event.target)) props.onCreateFreeBlock(indexOf(event));
  };
  const onPointerUp = (event: PointerEvent<HTMLDivElement>) => {
    if (props.blockDragActive() || onControl(event.target) || onBlock(event.target)) return;
    props.onEmptyRelease();
  };
  return (
    <div
      className="tb-schedule-grid"
      style={{ height: grid.slotCount * slotHeight }}
      onMouseMove={onMouseMove}
      onMouseLeave={onMouseLeave}
      onDragOver={onDragOver}
      onDragLeave={onDragLeave}
      onDrop={onDrop}
      onDoubleClick={onDoubleClick}
      onPointerUp={onPointerUp}
    >
      {Array.from({ length: grid.slotCount }, (_, index) => (
        <Slot key={index} index={index} grid={grid} height={slotHeight} dropTarget={index === dropIndex} />
      ))}
      {props.children}
    </div>
  );
}

/** One slot row; only the rows whose drop mark changes draw again while a drag moves. */
const Slot = memo(function Slot({ index, grid, height, dropTarget }: { index: number; grid: Grid; height: number; dropTarget: boolean }) {
  const hour = index % 2 === 0;
  return (
    <div
      className={classes(
        'tb-slot',
        hour && 'tb-slot-hour',
        index === (12 - grid.startHour) * 2 && 'tb-slot-noon',
        dropTarget && 'tb-slot-drop-target',
      )}
      style={{ height }}
    >
      {hour && <span className="tb-time-label">{slotLabel(slotOfIndex(index, grid))}</span>}
    </div>
  );
});
