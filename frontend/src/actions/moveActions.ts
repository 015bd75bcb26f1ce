// The arrow keys' moves through the sidebar and the tasks, and the Delete key. Each is enabled
// only when there is somewhere to go (or something to delete), so the key's default is kept otherwise.
import { neighbourInColumns, sidebarStep, taskInNeighbourColumn } from '../rules/keyboardMoves';
import { selectSidebarEntries, selectTaskColumnIds, viewTaskLists } from '../store/keyboardLists';
import type { PageState } from '../store/state';
import { selectOpenTaskId } from '../store/derived';
import { action } from './action';
import { freeBlockSelected } from '../store/timeboxSelectors';

const sidebarTarget = (state: PageState, step: 1 | -1) => {
  const { focus, tagFilter, selectedAreaId, selectedProjectId } = state.navigation;
  return sidebarStep(selectSidebarEntries(state), { focus, tag: tagFilter, areaId: selectedAreaId, projectId: selectedProjectId }, step);
};

const sidebarMove = <const N extends string>(name: N, label: string, step: 1 | -1) =>
  action({
    name,
    label,
    enabled: (state) => sidebarTarget(state, step) !== undefined,
    perform: ({ ops, state }) => ops.keyboard.showSidebarEntry(sidebarTarget(state, step)!),
  });

const neighbourTask = (state: PageState, step: 1 | -1) => {
  const id = selectOpenTaskId(state);
  return id === undefined ? undefined : neighbourInColumns(viewTaskLists(state), id, step);
};

const taskMove = <const N extends string>(name: N, label: string, step: 1 | -1) =>
  action({
    name,
    label,
    enabled: (state) => neighbourTask(state, step) !== undefined,
    perform: ({ ops, state }) => void ops.keyboard.goToTask(neighbourTask(state, step)!),
  });

const neighbourColumnTask = (state: PageState, step: 1 | -1) => {
  const id = selectOpenTaskId(state);
  return id === undefined || state.navigation.view !== 'task' ? undefined : taskInNeighbourColumn(selectTaskColumnIds(state), id, step);
};

const columnMove = <const N extends string>(name: N, label: string, step: 1 | -1) =>
  action({
    name,
    label,
    enabled: (state) => neighbourColumnTask(state, step) !== undefined,
    perform: ({ ops, state }) => void ops.keyboard.goToTask(neighbourColumnTask(state, step)!),
  });

export const moveActions = [
  sidebarMove('selectPreviousSidebarItem', 'Previous sidebar item', -1),
  sidebarMove('selectNextSidebarItem', 'Next sidebar item', 1),
  taskMove('goToPreviousTask', 'Previous task', -1),
  taskMove('goToNextTask', 'Next task', 1),
  columnMove('goToLeftColumn', 'Task in the column to the left', -1),
  columnMove('goToRightColumn', 'Task in the column to the right', 1),
  action({
    name: 'deleteTask',
    label: 'Delete task',
    enabled: (state, target) => target !== undefined && state.entities.tasks.some((t) => t.id === target.taskId),
    perform: ({ ops, target }) => ops.deletes.taskFromMenu(target!.taskId),
  }),
  action({
    name: 'deleteSelection',
    label: 'Delete the open task',
    enabled: (state) => selectOpenTaskId(state) !== undefined || freeBlockSelected(state),
    perform: ({ ops, state }) => {
      const id = selectOpenTaskId(state);
      // A task panel comes first; without one the day planner's selected free block goes.
      if (id === undefined) ops.timebox.deleteSelectedFreeBlock();
      else ops.panel.guardUnsaved(() => ops.deletes.taskAtOnce(id));
    },
  }),
] as const;
