import { useRef, type MouseEvent, type PointerEvent, type ReactNode } from 'react';
import type { Edge } from '../../rules/timebox/resize';
import { slotSteps } from '../../rules/timebox/resize';
import { setClickGuard } from '../dnd/dragState';
import type { HoverProps } from '../hover';

export interface ResizeCallbacks {
  /** The pointer went down on the handle of `edge`. */
  onResizeStart(id: string, edge: Edge): void;
  /** The pointer has travelled `steps` whole slots since the start. */
  onResizeSteps(id: string, steps: number): void;
  /** The pointer was released. */
  onResizeEnd(id: string): void;
}

interface ResizeHandleProps extends ResizeCallbacks {
  id: string;
  edge: Edge;
  label: string;
  slotHeight: number;
}

// Stopping the mouse-down keeps the browser from starting an HTML drag of the block.
const stopDrag = (event: MouseEvent) => {
  event.stopPropagation();
  event.preventDefault();
};

/** An edge of a block: it takes the pointer and reports the travel in whole slots until release. */
export function ResizeHandle({ id, edge, label, slotHeight, onResizeStart, onResizeSteps, onResizeEnd }: ResizeHandleProps) {
  const startY = useRef<number | null>(null);
  const lastSteps = useRef(0);
  const travelled = useRef(false);
  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    event.stopPropagation();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    startY.current = event.clientY;
    lastSteps.current = 0;
    travelled.current = false;
    onResizeStart(id, edge);
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    if (startY.current === null) return;
    const steps = slotSteps(event.clientY - startY.current, slotHeight);
    // Only a new whole slot changes the block; moves within a slot change nothing.
    if (steps === lastSteps.current) return;
    lastSteps.current = steps;
    travelled.current = true;
    onResizeSteps(id, steps);
  };
  const onPointerUp = (event: PointerEvent<HTMLDivElement>) => {
    if (startY.current === null) return;
    event.stopPropagation();
    startY.current = null;
    // The click this release makes goes to the block (or, with the pointer captured, through the
    // handle to it). After a resize it must not open the task or select the block; a press and
    // release that travelled no slot is a click on the block, and on a one-slot block the two
    // edges cover nearly all of it.
    if (travelled.current) setClickGuard();
    travelled.current = false;
    onResizeEnd(id);
  };
  return (
    <div
      className={edge === 'top' ? 'tb-resize-handle tb-resize-handle-top' : 'tb-resize-handle'}
      role="separator"
      aria-label={label}
      onMouseDown={stopDrag}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={onPointerUp}
      onPointerCancel={onPointerUp}
    />
  );
}

/** A block's remove button and its two edges, which every block on the grid has. */
export function BlockEdges(props: ResizeCallbacks & { id: string; slotHeight: number; labels: [bottom: string, top: string]; remove: ReactNode }) {
  const { id, slotHeight, labels, onResizeStart, onResizeSteps, onResizeEnd } = props;
  const callbacks = { onResizeStart, onResizeSteps, onResizeEnd };
  return (
    <>
      {props.remove}
      <ResizeHandle id={id} edge="bottom" label={labels[0]} slotHeight={slotHeight} {...callbacks} />
      <ResizeHandle id={id} edge="top" label={labels[1]} slotHeight={slotHeight} {...callbacks} />
    </>
  );
}

/** The "×" that takes a block off the grid. */
export function RemoveButton({ onClick, hover }: { onClick: (event: MouseEvent) => void; hover: ReturnType<HoverProps> }) {
  return (
    <button type="button" className="tb-block-remove" onClick={onClick} {...hover}>
      ×
    </button>
  );
}
