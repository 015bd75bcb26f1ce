import type { MouseEvent } from 'react';
import type { Area, Project } from '../../model/types';
import { colorOf } from '../../model/tables';
import { useTools } from '../tools';
import type { SidebarProps } from './Sidebar';

export function AreasSection(props: SidebarProps) {
  const { prefs, areas } = props;
  const { ops, hoverProps } = useTools();
  const open = !prefs.projectsCollapsed;
  return (
    <div className="sidebar-section">
      <div
        className="sidebar-title-row"
        onClick={() => ops.setPrefs({ projectsCollapsed: !prefs.projectsCollapsed })}
        {...hoverProps('Areas', 'Your areas and projects.\nClick to collapse/expand.')}
      >
        <span className="sidebar-title">
          AREAS <span className={open ? 'collapse-arrow-hover expanded' : 'collapse-arrow-hover'}>▶</span>
        </span>
      </div>
      {open && (
        <>
          {areas.map((area) => (
            <AreaBlock key={area.id} area={area} {...props} />
          ))}
          <button
            type="button"
            className="text-btn add-area-btn"
            onClick={() => ops.openPanel({ type: 'area', mode: 'create' })}
            {...hoverProps('Add Area', 'Create a new area to organize projects.')}
          >
            + Area
          </button>
        </>
      )}
    </div>
  );
}

function AreaBlock({ area, prefs, selectedAreaId, selectedProjectId, projectsByArea, openCounts }: SidebarProps & { area: Area }) {
  const { ops, hoverProps } = useTools();
  const listed = !prefs.sidebarCollapsedAreas.has(area.id);
  const toggleListed = (event: MouseEvent) => {
    event.stopPropagation();
    const collapsedAreas = new Set(prefs.sidebarCollapsedAreas);
    if (!collapsedAreas.delete(area.id)) collapsedAreas.add(area.id);
    ops.setPrefs({ sidebarCollapsedAreas: collapsedAreas });
  };
  const editArea = (event: MouseEvent) => {
    event.stopPropagation();
    ops.openPanel({ type: 'area', mode: 'edit', id: area.id });
  };
  const projects = [...(projectsByArea.get(area.id) ?? [])].sort((a, b) => a.sortOrder - b.sortOrder);
  return (
    <div data-area-id={area.id}>
      <div
        className={area.id === selectedAreaId ? 'sidebar-area-title nav-active' : 'sidebar-area-title'}
        onClick={() => ops.selectArea(area.id)}
        {...hoverProps(area.title, `${area.description ? `${area.description}\n` : ''}Drag to reorder.\nClick to filter by this area.`)}
      >
        <span className={listed ? 'collapse-arrow-hover expanded' : 'collapse-arrow-hover'} onClick={toggleListed}>
          ▶
        </span>
        <span>{area.title}</span>
        <button type="button" className="text-btn gear-btn" onClick={editArea} {...hoverProps(area.title, 'Edit area name and settings.')}>
          ⚙
        </button>
      </div>
      {listed && (
        <>
          {projects.map((project) => (
            <ProjectRow key={project.id} project={project} selected={project.id === selectedProjectId} count={openCounts.get(project.id) ?? 0} />
          ))}
          <button
            type="button"
            className="text-btn add-project-btn"
            onClick={() => ops.openPanel({ type: 'project', mode: 'create', areaId: area.id })}
            {...hoverProps('Add Project', `Create a new project in ${area.title}.`)}
          >
            + Project
          </button>
        </>
      )}
    </div>
  );
}

function ProjectRow({ project, selected, count }: { project: Project; selected: boolean; count: number }) {
  const { ops, hoverProps } = useTools();
  const help = `${project.description ? `${project.description}\n\n` : ''}${count} tasks.\nDrag to reorder or move between areas.\nClick to filter by this project.`;
  return (
    <div
      className={selected ? 'sidebar-project nav-active' : 'sidebar-project'}
      data-project-id={project.id}
      onClick={() => ops.selectProject(project.id)}
      {...hoverProps(project.title, help)}
    >
      <span className="project-dot" style={{ background: colorOf(project.color) }} />
      <span className="project-name">{project.title}</span>
      <span className="project-count">{count}</span>
    </div>
  );
}
