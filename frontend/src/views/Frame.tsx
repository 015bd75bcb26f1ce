import { useMemo, useRef, type MouseEvent } from 'react';
import { useApp } from '../app/AppContext';
import { Notices } from '../app/Notices';
import type { Project, Task } from '../model/types';
import { INBOX_AREA_ID } from '../model/types';
import { isOpen } from '../rules/focus';
import { DetailPanel } from './detail/DetailPanel';
import { InfoView } from './detail/InfoView';
import { ConfirmDialog } from './overlays/ConfirmDialog';
import { usePaneResize } from './frame/paneResize';
import { TopBar } from './frame/TopBar';
import { createHoverProps } from './hover';
import { panelTaskId } from './panelType';
import { Sidebar } from './sidebar/Sidebar';
import { stableColumnTasks, taskViewLayout } from './taskview/layout';
import { TaskView } from './taskview/TaskView';
import { ViewToolsContext, type ViewTools } from './tools';
import './views.css';

/** A click on none of these inside the main view closes the open panel. */
const KEEPS_PANEL_OPEN = [
  '.task-card',
  '.column-header',
  '.sidebar',
  '.detail-panel',
  '.panel-form',
  '.tl-label',
  '.tl-block',
  '.tb-block',
  '.tb-task-card',
  'button',
  'a',
  'input',
  'select',
  'textarea',
].join(', ');

const bySortOrder = <T extends { sortOrder: number }>(a: T, b: T) => a.sortOrder - b.sortOrder;

function openCountsByProject(tasks: readonly Task[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const task of tasks) if (isOpen(task)) counts.set(task.projectId, (counts.get(task.projectId) ?? 0) + 1);
  return counts;
}

function unarchivedByArea(projects: readonly Project[]): Map<string, Project[]> {
  const byArea = new Map<string, Project[]>();
  for (const project of projects) {
    if (project.archived) continue;
    const list = byArea.get(project.areaId);
    if (list) list.push(project);
    else byArea.set(project.areaId, [project]);
  }
  return byArea;
}

/** The page once loaded: top bar, workspace of sidebar and main view, and the bottom section. */
export function Frame() {
  const { state, derived, ops, store, desktop } = useApp();
  const { prefs, panel } = state;
  const startResize = usePaneResize(() => store.getState().prefs, ops.setPrefs);
  const tools = useMemo<ViewTools>(
    () => ({ ops, store, desktop, startResize, hoverProps: createHoverProps(ops.setHoverInfo) }),
    [ops, store, desktop, startResize],
  );

  const tagColors = useMemo(() => new Map(state.tags.map((t) => [t.label, t.color])), [state.tags]);
  const areas = useMemo(() => state.areas.filter((a) => a.id !== INBOX_AREA_ID).sort(bySortOrder), [state.areas]);
  const projectsByArea = useMemo(() => unarchivedByArea(state.projects), [state.projects]);
  const openCounts = useMemo(() => openCountsByProject(state.tasks), [state.tasks]);

  const { lookups, ordered, groups, visible, columns } = derived;
  const layout = useMemo(
    () => taskViewLayout({ inboxProject: lookups.inboxProject, hideInbox: prefs.hideInbox, groupByArea: prefs.groupByArea, ordered, groups, visible }),
    [lookups.inboxProject, prefs.hideInbox, prefs.groupByArea, ordered, groups, visible],
  );
  const previousColumns = useRef<ReadonlyMap<string, readonly Task[]>>(new Map());
  const columnTasks = useMemo(() => {
    const next = stableColumnTasks(columns ?? [], lookups.taskById, previousColumns.current);
    previousColumns.current = next;
    return next;
  }, [columns, lookups.taskById]);

  const closeOnEmptyClick = (event: MouseEvent) => {
    const target = event.target as Element;
    if (target.closest(KEEPS_PANEL_OPEN) || store.getState().panel.type === 'none') return;
    ops.closePanel();
  };

  const selectedTaskId = panelTaskId(panel);
  const panelTask = selectedTaskId === undefined ? undefined : lookups.taskById.get(selectedTaskId);
  const sidebarTrack = prefs.sidebarCollapsed ? 0 : prefs.sidebarWidth;

  return (
    <ViewToolsContext.Provider value={tools}>
      <div className="app">
        <TopBar
          view={state.view}
          search={state.search}
          panelType={panel.type}
          hideTimelineView={prefs.hideTimelineView}
          hideTimeboxView={prefs.hideTimeboxView}
        />
        <div className="workspace" style={{ gridTemplateColumns: `${sidebarTrack}px 1fr` }}>
          <Sidebar
            prefs={prefs}
            focus={state.focus}
            tagFilter={state.tagFilter}
            selectedAreaId={state.selectedAreaId}
            selectedProjectId={state.selectedProjectId}
            counts={derived.counts}
            tagCounts={derived.tagCount}
            tags={state.tags}
            areas={areas}
            projectsByArea={projectsByArea}
            openCounts={openCounts}
          />
          <main className="main-view" onClick={closeOnEmptyClick}>
            {state.view === 'task' && (
              <TaskView
                layout={layout}
                columnTasks={columnTasks}
                columnWidths={prefs.columnWidths}
                groupByArea={prefs.groupByArea}
                selectedTaskId={selectedTaskId}
                expandedCards={state.expandedCards}
                display={prefs.cardDisplay}
                today={state.currentDay}
                tagColors={tagColors}
              />
            )}
          </main>
        </div>
        <div className="bottom-section">
          <InfoView info={state.hoverInfo} width={prefs.sidebarWidth} collapsed={prefs.sidebarCollapsed} tagColors={tagColors} />
          <DetailPanel
            panel={panel}
            areas={state.areas}
            projects={state.projects}
            tasks={state.tasks}
            task={panelTask}
            tagColors={tagColors}
            today={state.currentDay}
          />
        </div>
        {state.confirmation && <ConfirmDialog confirmation={state.confirmation} dismiss={ops.dismissConfirmation} />}
        <Notices />
      </div>
    </ViewToolsContext.Provider>
  );
}
