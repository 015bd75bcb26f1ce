import { memo, useEffect, useRef, type DragEvent, type KeyboardEvent, type MouseEvent } from 'react';
import type { TimeBlock } from '../../model/types';
import { blockGeometry, type Grid } from '../../rules/timebox/slots';
import { clickGuarded, offerDrag } from '../dnd/dragState';
import type { HoverProps } from '../hover';
import { classes, ownClick, slotRange } from './content';
import { BlockEdges, RemoveButton, type ResizeCallbacks } from './ResizeHandle';
import { useFollowingHover } from './followingHover';

export interface FreeBlockCallbacks extends ResizeCallbacks {
  onSelect(id: string): void;
  onDragStart(id: string): void;
  onDragEnd(): void;
  onStartRename(id: string): void;
  onRename(id: string, text: string): void;
  onCycleColor(id: string): void;
  onDelete(id: string): void;
}

export interface FreeBlockProps extends FreeBlockCallbacks {
  block: TimeBlock;
  grid: Grid;
  slotHeight: number;
  selected: boolean;
  editing: boolean;
  hoverProps: HoverProps;
}

const stop = (event: MouseEvent) => event.stopPropagation();

/**
 * A block drawn free-standing: kept time that is not a task. Callbacks take the block id, so
 * the parent hands the same functions to every block and only a changed block draws again.
 */
export const FreeBlock = memo(function FreeBlock(props: FreeBlockProps) {
  const { block, grid, slotHeight, selected, editing, hoverProps } = props;
  const body = `${slotRange(block)}\nDouble-click to rename. Drag to move.`;
  const help = hoverProps(block.title, body);
  const hover = useFollowingHover(help.onMouseEnter, help.onMouseLeave, [block.title, body]);
  const geometry = blockGeometry(block, grid, slotHeight);
  if (!geometry) return null;
  const onDragStart = (event: DragEvent) => {
    offerDrag(event, block.id);
    props.onDragStart(block.id);
  };
  return (
    <div
      className={classes('tb-timeblock', block.endSlot - block.startSlot === 1 && 'tb-timeblock-short', selected && 'tb-timeblock-selected')}
      data-block-id={block.id}
      style={{ top: geometry.top, height: geometry.height, borderLeft: `3px dotted ${block.color}`, background: `${block.color}22` }}
      draggable={!editing}
      onDragStart={onDragStart}
      onDragEnd={props.onDragEnd}
      onClick={() => clickGuarded() || props.onSelect(block.id)}
      {...hover}
    >
      {editing ? (
        <TitleEditor id={block.id} title={block.title} onRename={props.onRename} />
      ) : (
        <div className="tb-timeblock-title" onDoubleClick={ownClick(() => props.onStartRename(block.id))}>
          {block.title}
        </div>
      )}
      <button
        type="button"
        className="tb-timeblock-color"
        aria-label="Cycle Color"
        style={{ background: block.color }}
        onClick={ownClick(() => props.onCycleColor(block.id))}
        {...hoverProps('Cycle Color', 'Click to cycle through time block colors.')}
      />
      <BlockEdges
        {...props}
        id={block.id}
        labels={['Resize time block', 'Resize time block top']}
        remove={<RemoveButton onClick={ownClick(() => props.onDelete(block.id))} hover={hoverProps('Delete Block', 'Remove this time block.')} />}
      />
    </div>
  );
});

/** The title field: focused and selected when it opens; Enter or leaving the field names the block once. */
function TitleEditor({ id, title, onRename }: { id: string; title: string; onRename(id: string, text: string): void }) {
  const input = useRef<HTMLInputElement>(null);
  const committed = useRef(false);
  useEffect(() => {
    input.current?.focus();
    input.current?.select();
  }, []);
  const commit = () => {
    if (committed.current) return;
    committed.current = true;
    onRename(id, input.current?.value ?? '');
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    commit();
    event.currentTarget.blur();
  };
  return (
    <input
      ref={input}
      className="tb-timeblock-input"
      aria-label="Time block title"
      defaultValue={title}
      onKeyDown={onKeyDown}
      onBlur={commit}
      onClick={stop}
      onDoubleClick={stop}
    />
  );
}
