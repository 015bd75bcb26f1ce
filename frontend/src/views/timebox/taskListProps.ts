// What the timebox task list and its runs of cards are given.
import type { Project } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { ListRuns } from '../../rules/timebox/listRuns';
import type { HoverProps } from '../hover';
import type { TimeboxCardCallbacks } from './TimeboxCard';

/** What the list draws, besides its callbacks. */
export interface TaskListData {
  /** The timebox task list with the search applied, in its order, in runs of cards. */
  runs: ListRuns;
  projectById: ReadonlyMap<string, Project>;
  selectedTaskId: string | undefined;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  hoverProps: HoverProps;
}

export interface TimeboxTaskListProps extends TaskListData, TimeboxCardCallbacks {}
