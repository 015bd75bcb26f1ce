// The Timeline View over the page state: the model hook gives what it draws, the handlers below
// turn what it reports into operations.
import { useMemo } from 'react';
import { usePerform } from '../../actions/usePerform';
import { selectLookups } from '../../store/derived';
import { usePage } from '../../store/pageContext';
import { paneBounds, useStartResize } from '../frame/paneResize';
import { useHoverProps } from '../hover';
import { createBarPreviews } from './barPreview';
import type { TimelineHandlers } from './handlers';
import { clickGuarded, drag, setClickGuard } from '../dnd/dragState';
import { taskDropHandlers } from './taskDrops';
import { TimelineView } from './TimelineView';
import { useBarGestures } from './useBarGestures';
import { useTimelineViewModel } from './useTimelineViewModel';
import { taskHoverText } from '../../rules/days';
import { isBarOverdue } from '../../rules/timeline/bars';
import { dayWidth } from '../../rules/timeline/zoom';

export function Timeline() {
  const { store, ops } = usePage();
  const model = useTimelineViewModel();
  const previews = useMemo(createBarPreviews, []);
  const hoverProps = useHoverProps();
  const startResize = useStartResize();
  const perform = usePerform();

  const gestures = useBarGestures({
    previews,
    dayWidth: () => dayWidth(store.getState().timeline.zoom),
    today: () => store.getState().session.currentDay,
    taskById: (id) => selectLookups(store.getState()).taskById.get(id),
    changeTask: ops.tasks.change,
    setClickGuard,
    setDraggedTask: (id) => void (drag.task = id ?? null),
    refreshHover(id) {
      const task = selectLookups(store.getState()).taskById.get(id);
      const today = store.getState().session.currentDay;
      if (task) hoverProps(task.title, taskHoverText(task, isBarOverdue(task, today), today), task.tags).onMouseEnter();
    },
  });

  // One object for the life of the view: the rows and bars are memoised on it.
  const handlers = useMemo<TimelineHandlers>(
    () => ({
      hoverProps,
      hoverEnd: () => ops.hover.set(null),
      zoom: (direction) => void perform(direction === 'in' ? 'timelineZoomIn' : 'timelineZoomOut'),
      startLabelResize: (event, width) => startResize(event, 'tl-label', width),
      resetLabelWidth: () => ops.prefs.set({ tlLabelWidth: paneBounds['tl-label'].initial }),
      labelClick(action) {
        if (action.kind === 'toggle-area') ops.areas.toggleCollapsed(action.areaId);
        else if (action.kind === 'toggle-project') ops.timeline.toggleProjectCollapsed(action.projectId);
        else ops.panel.open({ type: 'task', mode: 'edit', id: action.taskId });
      },
      barClick(taskId) {
        if (!clickGuarded()) ops.panel.open({ type: 'task', mode: 'view', id: taskId });
      },
      taskContextMenu(event, taskId) {
        event.preventDefault();
        ops.dialogs.openContextMenu({ x: event.clientX, y: event.clientY, taskId });
      },
      ...taskDropHandlers(ops.tasks.change, ops.tasks.addTag),
      toggleChecklistExpansion: ops.timeline.toggleChecklistExpansion,
      toggleChecklistItem: ops.checklist.toggle,
      ...gestures,
    }),
    [ops, perform, hoverProps, startResize, gestures],
  );

  return <TimelineView {...model} handlers={handlers} previews={previews} />;
}
