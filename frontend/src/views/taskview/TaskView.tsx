import type { CSSProperties, ReactNode } from 'react';
import type { Area, Project } from '../../model/types';
import { colorOf } from '../../model/tables';
import { tasksOf } from '../../rules/lists';
import { useOps } from '../../store/pageContext';
import { useHoverProps } from '../hover';
import { Column } from './Column';
import { useTaskViewModel } from './useTaskViewModel';

export function TaskView() {
  const model = useTaskViewModel();
  const { columnTasks, columnWidths } = model;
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
              <AreaGroupBlock key={item.area.id} area={item.area}>
                {item.projects.map((p) => column(p))}
              </AreaGroupBlock>
            ),
          )}
        </div>
      </div>
    </section>
  );
}

function AreaGroupBlock({ area, children }: { area: Area; children: ReactNode }) {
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
