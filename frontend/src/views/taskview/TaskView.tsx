import { memo, type CSSProperties, type ReactNode } from 'react';
import type { Area, Project, Task } from '../../model/types';
import { colorOf } from '../../model/tables';
import type { DisplayToggles } from '../../prefs/prefs';
import { useTools } from '../tools';
import { Column } from './Column';
import { tasksOf, type TaskViewLayout } from './layout';

export interface TaskViewProps {
  layout: TaskViewLayout;
  columnTasks: ReadonlyMap<string, readonly Task[]>;
  columnWidths: Record<string, number>;
  groupByArea: boolean;
  selectedTaskId: string | undefined;
  expandedCards: ReadonlySet<string>;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
}

export const TaskView = memo(function TaskView(props: TaskViewProps) {
  const { layout, columnTasks, columnWidths } = props;
  const column = (project: Project, inbox = false) => (
    <Column
      key={project.id}
      project={project}
      accent={colorOf(project.color)}
      tasks={tasksOf(columnTasks, project.id)}
      width={columnWidths[project.id]}
      inbox={inbox}
      alignWithGroups={inbox && props.groupByArea}
      selectedTaskId={props.selectedTaskId}
      expandedCards={props.expandedCards}
      display={props.display}
      today={props.today}
      tagColors={props.tagColors}
    />
  );
  return (
    <section className="task-view">
      <div className="task-view-scroll">
        <div className="task-columns">
          {layout.inbox && column(layout.inbox, true)}
          {layout.items.map((item) =>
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
});

function AreaGroupBlock({ area, children }: { area: Area; children: ReactNode }) {
  const { ops, hoverProps } = useTools();
  const style = { '--area-accent': colorOf(area.color) } as CSSProperties;
  return (
    <div className={area.collapsed ? 'area-group area-group--collapsed' : 'area-group'} style={style}>
      <div
        className="area-group-header"
        onClick={() => ops.toggleAreaCollapsed(area.id)}
        {...hoverProps(area.title, area.description || 'Click to collapse/expand area group.')}
      >
        <span className="area-group-collapse">{area.collapsed ? '▸' : '▾'}</span>
        <span className="area-group-title">{area.title}</span>
      </div>
      {!area.collapsed && <div className="area-group-columns">{children}</div>}
    </div>
  );
}
