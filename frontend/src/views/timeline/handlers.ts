import type { DragEvent, MouseEvent } from 'react';
import type { Task } from '../../model/types';
import type { Edge } from '../../rules/timeline/barDrag';
import type { Span } from '../../rules/timeline/bars';
import type { LabelAction } from '../../rules/timeline/rows';
import type { HoverProps } from '../hover';

export interface DropHandlers {
  onDragOver: (event: DragEvent<HTMLElement>) => void;
  onDragLeave: (event: DragEvent<HTMLElement>) => void;
  onDrop: (event: DragEvent<HTMLElement>) => void;
}

/**
 * Everything the timeline reports. The object and its members must keep their identity for the
 * life of the view: the rows and bars are memoised on it.
 */
export interface TimelineHandlers {
  hoverProps: HoverProps;
  /** The hover pane is cleared. */
  hoverEnd: () => void;
  /** A zoom button: one step wider or narrower, through the registry's timeline zoom actions. */
  zoom: (direction: 'in' | 'out') => void;
  startLabelResize: (event: MouseEvent, width: number) => void;
  resetLabelWidth: () => void;
  labelClick: (action: LabelAction) => void;
  /** A click on a bar or mini bar: the task opens for viewing unless a gesture just ended. */
  barClick: (taskId: string) => void;
  taskContextMenu: (event: MouseEvent, taskId: string) => void;
  /** HTML5 drags of a task from its label or mini bar. */
  taskDragStart: (event: DragEvent<HTMLElement>, taskId: string) => void;
  taskDragEnd: (event: DragEvent<HTMLElement>) => void;
  /** Drop targets for dragged tasks: the Inbox and project labels, and every row line. */
  taskDrop: (target: 'label' | 'row-line', projectId: string) => DropHandlers;
  /** Drop target for a tag dragged from the sidebar. */
  tagDrop: (task: Task) => DropHandlers;
  /** The main button pressed on a bar (not on an edge): a bar drag may begin. */
  barMouseDown: (event: MouseEvent, task: Task, span: Span) => void;
  /** The main button pressed on an edge handle: a resize may begin. */
  edgeMouseDown: (event: MouseEvent, task: Task, edge: Edge, span: Span) => void;
  toggleChecklistExpansion: (taskId: string) => void;
  toggleChecklistItem: (taskId: string, itemId: string) => void;
}
