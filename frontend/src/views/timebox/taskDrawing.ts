// What list cards and task blocks share: the values that draw a task and the tag drop on it.
import type { Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { HoverProps } from '../hover';

export interface TaskDrawing {
  task: Task;
  project: Project | undefined;
  selected: boolean;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  hoverProps: HoverProps;
}

export interface TagDropCallbacks {
  /** A tag from the sidebar was dropped on the task. */
  onTagDrop(taskId: string, label: string): void;
}
