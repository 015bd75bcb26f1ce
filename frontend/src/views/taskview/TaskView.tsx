import type { CSSProperties, ReactNode } from 'react';
import type { Area, Project } from '../../model/types';
import { colorOf } from '../../model/tables';
import { tasksOf } from '../../rules/board';
import { useOps } from '../../store/pageContext';
import { paneBounds } from '../frame/paneResize';
import { useHoverProps } from '../hover';
import { runsInReachAtStart } from '../../windowing/startReach';
import { RUN_HEIGHT_PX } from './CardRun';
import { Column } from './Column';
import { useTaskViewModel } from './useTaskViewModel';

export function TaskView() {
  const model = useTaskViewModel();
  const { columnTasks, columnWidths } = model;
  const runsAtStart = startRuns(model);
  const column = (project: Project, inbox = false) => (
    <Column
      key={project.id}
      project={project}
      accent={colorOf(project.color)}
      tasks={tasksOf(columnTasks, project.id)}
      width={columnWidths[project.id]}
      inbox={inbox}
      alignWithGroups={inbox && model.groupByArea}
      selectedTaskId={model.selectedTaskId}
      expandedCards={model.expandedCards}
      display={model.display}
      today={model.today}
      tagColors={model.tagColors}
      runsAtStart={runsAtStart.get(project.id) ?? 0}
    />
  );
  return (
    <section className="task-view">
      <div className="task-view-scroll">
        <div className="task-columns">
          {model.inbox && column(model.inbox, true)}
          {model.items.map((item) =>
            item.kind === 'column' ? (
              column(item.project)
            ) : (
              <AreaGroup key={item.area.id} area={item.area}>
                {item.projects.map((p) => column(p))}
              </AreaGroup>
            ),
          )}
        </div>
      </div>
    </section>
  );
}

/** The runs each shown column draws at once, by project id, in the columns' order on screen. */
function startRuns(model: ReturnType<typeof useTaskViewModel>): Map<string, number> {
  const shown: Project[] = model.inbox ? [model.inbox] : [];
  for (const item of model.items) {
    if (item.kind === 'column') shown.push(item.project);
    else if (!item.area.collapsed) shown.push(...item.projects);
  }
  const widths = shown.map((p) => model.columnWidths[p.id] ?? paneBounds.column.initial);
  const runs = runsInReachAtStart(widths, { width: window.innerWidth, height: window.innerHeight }, RUN_HEIGHT_PX);
  return new Map(shown.map((p, i) => [p.id, runs[i]!]));
}

function AreaGroup({ area, children }: { area: Area; children: ReactNode }) {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const style = { '--area-accent': colorOf(area.color) } as CSSProperties;
  return (
    <div className={area.collapsed ? 'area-group area-group--collapsed' : 'area-group'} style={style}>
      <div
        className="area-group-header"
        onClick={() => ops.areas.toggleCollapsed(area.id)}
        {...hoverProps(area.title, area.description || 'Click to collapse/expand area group.')}
      >
        <span className="area-group-collapse">{area.collapsed ? '▸' : '▾'}</span>
        <span className="area-group-title">{area.title}</span>
      </div>
      {!area.collapsed && <div className="area-group-columns">{children}</div>}
    </div>
  );
}
