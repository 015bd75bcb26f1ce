import { useMemo, useRef } from 'react';
import type { Task } from '../../model/types';
import { stableColumnTasks } from '../../rules/board';
import { selectLookups, selectOpenTaskId, selectTagColors, selectTaskBoard } from '../../store/derived';
import { usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';

const select = {
  columnWidths: (s: PageState) => s.prefs.columnWidths,
  groupByArea: (s: PageState) => s.prefs.groupByArea,
  display: (s: PageState) => s.prefs.cardDisplay,
  expandedCards: (s: PageState) => s.taskView.expandedCards,
  today: (s: PageState) => s.session.currentDay,
};

/** Everything the Task View draws: its board, each column's tasks, and what the cards show. */
export function useTaskViewModel() {
  const board = usePageState(selectTaskBoard);
  const { taskById } = usePageState(selectLookups);
  // A column whose tasks are the same objects keeps its array, so it is not drawn again.
  const previousColumns = useRef<ReadonlyMap<string, readonly Task[]>>(new Map());
  const columnTasks = useMemo(() => {
    const next = stableColumnTasks(board.columns, taskById, previousColumns.current);
    previousColumns.current = next;
    return next;
  }, [board.columns, taskById]);
  return {
    inbox: board.inbox,
    items: board.items,
    columnTasks,
    columnWidths: usePageState(select.columnWidths),
    groupByArea: usePageState(select.groupByArea),
    selectedTaskId: usePageState(selectOpenTaskId),
    expandedCards: usePageState(select.expandedCards),
    display: usePageState(select.display),
    today: usePageState(select.today),
    tagColors: usePageState(selectTagColors),
  };
}
