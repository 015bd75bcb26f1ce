import { selectPanelTask, selectTagColors } from '../../store/derived';
import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { AreaForm } from '../editors/AreaForm';
import { ProjectForm } from '../editors/ProjectForm';
import { TaskDetail } from '../editors/TaskDetail';
import { useHoverProps } from '../hover';

const select = {
  panel: (s: PageState) => s.overlays.panel,
  areas: (s: PageState) => s.entities.areas,
  projects: (s: PageState) => s.entities.projects,
  tasks: (s: PageState) => s.entities.tasks,
  today: (s: PageState) => s.session.currentDay,
};

/**
 * Shows the one panel the request names, with a fresh form per record. The tag manager and the
 * settings panels have their own hosts' entries once they exist; until then those requests show nothing.
 */
export function DetailPanel() {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const panel = usePageState(select.panel);
  const areas = usePageState(select.areas);
  const projects = usePageState(select.projects);
  const tasks = usePageState(select.tasks);
  const task = usePageState(selectPanelTask);
  const tagColors = usePageState(selectTagColors);
  const today = usePageState(select.today);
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
        onSave={ops.areas.save}
        onDelete={panel.mode === 'edit' && area ? () => ops.deletes.area(area.id) : undefined}
        onCancel={ops.panel.close}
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
        onSave={ops.projects.save}
        onDelete={panel.mode === 'edit' && project ? () => ops.deletes.project(project.id) : undefined}
        onEdit={panel.mode === 'view' && project ? () => ops.panel.show({ type: 'project', mode: 'edit', id: project.id }) : undefined}
        onCancel={ops.panel.close}
        hoverProps={hoverProps}
      />
    );
  }
  return <div className="detail-panel">{content}</div>;
}
