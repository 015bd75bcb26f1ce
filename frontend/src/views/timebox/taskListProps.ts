// What the timebox task list and its runs of cards are given.
import type { Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { HoverProps } from '../hover';
import type { TimeboxCardCallbacks } from './TimeboxCard';

/** What the list draws, besides its callbacks. */
export interface TaskListData {
  /** The timebox task list with the search applied, in its order. */
  tasks: readonly Task[];
  projectById: ReadonlyMap<string, Project>;
  selectedTaskId: string | undefined;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  hoverProps: HoverProps;
}

export interface TimeboxTaskListProps extends TaskListData, TimeboxCardCallbacks {}
