import { memo, type CSSProperties, type ReactNode } from 'react';
import type { Project, Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { usePage } from '../../store/pageContext';
import { columnDropTarget, columnHeaderDrag } from '../dnd/columnDrag';
import { taskColumnDrop } from '../dnd/taskDrops';
import { paneBounds, useStartResize } from '../frame/paneResize';
import { useHoverProps } from '../hover';
import { QuickAdd } from './QuickAdd';
import { ColumnCards } from './ColumnCards';

/** The area header (22 px) and the gap below it (6 px): what the grouped columns start under. */
const AREA_HEADER_SPAN = 22 + 6;

export interface ColumnProps {
  project: Project;
  accent: string;
  tasks: readonly Task[];
  width: number | undefined;
  inbox: boolean;
  /** The Inbox column lines up with the area headers beside it. */
  alignWithGroups: boolean;
  selectedTaskId: string | undefined;
  expandedCards: ReadonlySet<string>;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
  /** How many leading runs of cards to draw at once (see `runsInReachAtStart`). */
  runsAtStart: number;
}

export const Column = memo(function Column(props: ColumnProps) {
  const { project, accent, tasks, inbox, alignWithGroups, selectedTaskId, expandedCards, display, today, tagColors } = props;
  const page = usePage();
  const { ops, store } = page;
  const hoverProps = useHoverProps();
  const startResize = useStartResize();
  const width = props.width ?? paneBounds.column.initial;
  const style = {
    '--accent': accent,
    width,
    minWidth: width,
    maxWidth: width,
    ...(alignWithGroups ? { paddingTop: AREA_HEADER_SPAN } : {}),
  } as CSSProperties;
  const resetWidth = () => {
    const columnWidths = { ...store.getState().prefs.columnWidths };
    delete columnWidths[project.id];
    ops.prefs.set({ columnWidths });
  };

  let header: ReactNode;
  if (inbox) {
    header = (
      <div
        className="column-header"
        style={alignWithGroups ? { borderTop: '1px solid var(--border-subtle)' } : undefined}
        {...hoverProps(project.title, 'Drop tasks here to reassign.')}
      >
        <div className="column-header-left">
          <span className="column-title">{project.title}</span>
        </div>
        <QuickAdd />
      </div>
    );
  } else {
    header = (
      <div
        className="column-header"
        {...columnHeaderDrag(project.id)}
        {...hoverProps(project.title, 'Drag to reorder columns. Drop tasks here to reassign.')}
      >
        <div className="column-header-left">
          {/* The title opens the project's form, so a project reaches its form from its column too. */}
          <span className="column-title" onClick={() => ops.panel.open({ type: 'project', mode: 'view', id: project.id })}>
            {project.title}
          </span>
        </div>
      </div>
    );
  }

  const taskDrop = taskColumnDrop(page, project.id);
  const columnDrop = inbox ? undefined : columnDropTarget(page, project.id);
  return (
    <section
      className="task-column"
      data-project-id={project.id}
      style={style}
      onDragOver={(event) => columnDrop?.onDragOver(event) || taskDrop.onDragOver(event)}
      onDragLeave={(event) => columnDrop?.onDragLeave(event)}
      onDrop={(event) => columnDrop?.onDrop(event) || taskDrop.onDrop(event)}
    >
      {header}
      <div className="column-body">
        <ColumnCards
          tasks={tasks}
          selectedTaskId={selectedTaskId}
          expandedCards={expandedCards}
          display={display}
          today={today}
          tagColors={tagColors}
          runsAtStart={props.runsAtStart}
        />
        <button
          type="button"
          className="add-task-btn"
          onClick={() => ops.panel.open({ type: 'task', mode: 'create', projectId: project.id })}
          {...hoverProps('Add Task', `Create a new task in ${project.title}.`)}
        >
          +
        </button>
      </div>
      <div
        className="resize-handle"
        role="separator"
        aria-label="Resize column"
        onMouseDown={(event) => startResize(event, 'column', width, project.id)}
        onDoubleClick={resetWidth}
      />
    </section>
  );
});
