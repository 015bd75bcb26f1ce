import { memo } from 'react';
import type { Area, Project, Task } from '../../model/types';
import type { Panel } from '../../store/state';
import { AreaForm } from '../editors/AreaForm';
import { ProjectForm } from '../editors/ProjectForm';
import { TaskDetail } from '../editors/TaskDetail';
import { useTools } from '../tools';

export interface DetailPanelProps {
  panel: Panel;
  areas: readonly Area[];
  projects: readonly Project[];
  tasks: readonly Task[];
  /** The task the panel names, looked up by the caller. */
  task: Task | undefined;
  tagColors: ReadonlyMap<string, string>;
  today: string;
}

/**
 * Shows the one panel the request names, with a fresh form per record. The tag manager and the
 * settings panels have their own hosts' entries once they exist; until then those requests show nothing.
 */
export const DetailPanel = memo(function DetailPanel({ panel, areas, projects, tasks, task, tagColors, today }: DetailPanelProps) {
  const { ops, hoverProps } = useTools();
  let content = null;
  if (panel.type === 'task') {
    content = (
      <TaskDetail
        key={panel.mode === 'create' ? 'new' : (panel.id ?? 'new')}
        mode={panel.mode}
        task={panel.mode === 'create' ? undefined : task}
        projects={projects}
        defaultProjectId={panel.projectId}
        tagColors={tagColors}
        today={today}
        hoverProps={hoverProps}
      />
    );
  } else if (panel.type === 'area') {
    const area = panel.id ? areas.find((a) => a.id === panel.id) : undefined;
    content = (
      <AreaForm
        key={area?.id ?? 'new-area'}
        area={area}
        onSave={ops.saveArea}
        onDelete={panel.mode === 'edit' ? ops.deletePanelItem : undefined}
        onCancel={ops.closePanel}
        hoverProps={hoverProps}
      />
    );
  } else if (panel.type === 'project') {
    const project = panel.id ? projects.find((p) => p.id === panel.id) : undefined;
    content = (
      <ProjectForm
        key={project?.id ?? 'new-project'}
        mode={panel.mode}
        project={project}
        areas={areas}
        tasks={tasks}
        defaultAreaId={panel.areaId}
        onSave={ops.saveProject}
        onDelete={panel.mode === 'edit' ? ops.deletePanelItem : undefined}
        onEdit={panel.mode === 'view' && project ? () => ops.setPanel({ type: 'project', mode: 'edit', id: project.id }) : undefined}
        onCancel={ops.closePanel}
        hoverProps={hoverProps}
      />
    );
  }
  return <div className="detail-panel">{content}</div>;
});
