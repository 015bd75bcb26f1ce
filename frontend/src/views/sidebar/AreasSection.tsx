import { memo, type MouseEvent } from 'react';
import type { Project } from '../../model/types';
import { colorOf } from '../../model/tables';
import type { SidebarAreaBlock } from '../../rules/sidebar';
import { usePerform } from '../../actions/usePerform';
import { useOps, usePage } from '../../store/pageContext';
import { areaBlockDrop, areaRowDrag, projectRowDrag } from '../dnd/sidebarDrag';
import { useHoverProps } from '../hover';
import type { SidebarModel } from './useSidebarModel';

export function AreasSection({ model }: { model: SidebarModel }) {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const perform = usePerform();
  const open = !model.projectsCollapsed;
  return (
    <div className="sidebar-section">
      <div
        className="sidebar-title-row"
        onClick={() => ops.prefs.set({ projectsCollapsed: open })}
        {...hoverProps('Areas', 'Your areas and projects.\nClick to collapse/expand.')}
      >
        <span className="sidebar-title">
          AREAS <span className={open ? 'collapse-arrow-hover expanded' : 'collapse-arrow-hover'}>▶</span>
        </span>
      </div>
      {open && (
        <>
          {model.lists.areas.map((block) => (
            <AreaBlock key={block.area.id} block={block} model={model} />
          ))}
          <button
            type="button"
            className="text-btn add-area-btn"
            onClick={() => perform('newArea')}
            {...hoverProps('Add Area', 'Create a new area to organize projects.')}
          >
            + Area
          </button>
        </>
      )}
    </div>
  );
}

function AreaBlock({ block, model }: { block: SidebarAreaBlock; model: SidebarModel }) {
  const { area, listed, projects, inbox } = block;
  const { selectedAreaId, selectedProjectId } = model;
  const page = usePage();
  const { ops } = page;
  const hoverProps = useHoverProps();
  const toggleListed = (event: MouseEvent) => {
    event.stopPropagation();
    const collapsedAreas = new Set(model.collapsedAreas);
    if (!collapsedAreas.delete(area.id)) collapsedAreas.add(area.id);
    ops.prefs.set({ sidebarCollapsedAreas: collapsedAreas });
  };
  const editArea = (event: MouseEvent) => {
    event.stopPropagation();
    ops.panel.open({ type: 'area', mode: 'edit', id: area.id });
  };
  // The Inbox area keeps its place and its name: it lists its projects so they can be opened and
  // dragged to another area, and takes no projects of its own here.
  const help = inbox
    ? 'Projects kept in the Inbox area.\nDrag one onto another area to move it.\nClick to filter by this area.'
    : `${area.description ? `${area.description}\n` : ''}Drag to reorder.\nClick to filter by this area.`;
  return (
    <div data-area-id={area.id} {...(inbox ? {} : areaBlockDrop(page, area.id))}>
      <div
        className={area.id === selectedAreaId ? 'sidebar-area-title nav-active' : 'sidebar-area-title'}
        onClick={() => ops.navigation.selectArea(area.id)}
        {...(inbox ? {} : areaRowDrag(page, area.id))}
        {...hoverProps(area.title, help)}
      >
        <span className={listed ? 'collapse-arrow-hover expanded' : 'collapse-arrow-hover'} onClick={toggleListed}>
          ▶
        </span>
        <span>{area.title}</span>
        {!inbox && (
          <button type="button" className="text-btn gear-btn" onClick={editArea} {...hoverProps(area.title, 'Edit area name and settings.')}>
            ⚙
          </button>
        )}
      </div>
      {listed && (
        <>
          {projects.map(({ project, openCount }) => (
            <ProjectRow key={project.id} project={project} selected={project.id === selectedProjectId} count={openCount} />
          ))}
          {!inbox && (
            <button
              type="button"
              className="text-btn add-project-btn"
              onClick={() => ops.panel.open({ type: 'project', mode: 'create', areaId: area.id })}
              {...hoverProps('Add Project', `Create a new project in ${area.title}.`)}
            >
              + Project
            </button>
          )}
        </>
      )}
    </div>
  );
}

// A task change brings new area blocks; a row whose project, selection and count are unchanged is not drawn again.
const ProjectRow = memo(function ProjectRow({ project, selected, count }: { project: Project; selected: boolean; count: number }) {
  const page = usePage();
  const { ops } = page;
  const hoverProps = useHoverProps();
  const help = `${project.description ? `${project.description}\n\n` : ''}${count} tasks.\nDrag to reorder or move between areas.\nClick to filter by this project.`;
  return (
    <div
      className={selected ? 'sidebar-project nav-active' : 'sidebar-project'}
      data-project-id={project.id}
      onClick={() => ops.navigation.selectProject(project.id)}
      {...projectRowDrag(page, project.id, project.areaId)}
      {...hoverProps(project.title, help)}
    >
      <span className="project-dot" style={{ background: colorOf(project.color) }} />
      <span className="project-name">{project.title}</span>
      <span className="project-count">{count}</span>
    </div>
  );
});
