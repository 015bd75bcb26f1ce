import type { ComponentType } from 'react';
import { selectLookups, selectPanelTask, selectTagColors } from '../../store/derived';
import { settingsValuesOf } from '../../store/ops/settings';
import { usePage, useOps, usePageState } from '../../store/pageContext';
import type { Panel, PageState } from '../../store/state';
import { AreaForm } from '../editors/AreaForm';
import { ProjectForm } from '../editors/ProjectForm';
import { TaskDetail } from '../editors/TaskDetail';
import { useHoverProps } from '../hover';
import { FocusSettingsPanel } from '../settings/FocusSettingsPanel';
import { SettingsPanel } from '../settings/SettingsPanel';
import { TagManager } from '../tags/TagManager';

const select = {
  panel: (s: PageState) => s.shown.panel,
  areas: (s: PageState) => s.entities.areas,
  projects: (s: PageState) => s.entities.projects,
  tasks: (s: PageState) => s.entities.tasks,
  tags: (s: PageState) => s.entities.tags,
  today: (s: PageState) => s.session.currentDay,
  visibleFilters: (s: PageState) => s.prefs.visibleFocusFilters,
};

type PanelOf<T extends Panel['type']> = Extract<Panel, { type: T }>;

function TaskPanel({ panel }: { panel: PanelOf<'task'> }) {
  const hoverProps = useHoverProps();
  const projects = usePageState(select.projects);
  const task = usePageState(selectPanelTask);
  const tagColors = usePageState(selectTagColors);
  const today = usePageState(select.today);
  return (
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
}

function AreaPanel({ panel }: { panel: PanelOf<'area'> }) {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const areas = usePageState(select.areas);
  const area = panel.id ? areas.find((a) => a.id === panel.id) : undefined;
  return (
    <AreaForm
      key={area?.id ?? 'new-area'}
      area={area}
      onSave={ops.areas.save}
      onDelete={panel.mode === 'edit' && area ? () => ops.deletes.area(area.id) : undefined}
      onCancel={ops.panel.close}
      hoverProps={hoverProps}
    />
  );
}

function ProjectPanel({ panel }: { panel: PanelOf<'project'> }) {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const areas = usePageState(select.areas);
  const tasks = usePageState(select.tasks);
  const project = usePageState((s) => (panel.id ? selectLookups(s).projectById.get(panel.id) : undefined));
  return (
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

function TagsPanel() {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const tags = usePageState(select.tags);
  const tasks = usePageState(select.tasks);
  return (
    <TagManager
      tags={tags}
      tasks={tasks}
      onSave={ops.tags.saveManaged}
      // Cancel is the choice to discard; other ways out ask first.
      onCancel={ops.panel.dismiss}
      registerForm={ops.editors.registerTagManager}
      hoverProps={hoverProps}
    />
  );
}

function FocusSettingsEntry() {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const visible = usePageState(select.visibleFilters);
  return <FocusSettingsPanel visible={visible} onSave={ops.settings.saveFocusFilters} onCancel={ops.panel.close} hoverProps={hoverProps} />;
}

function AppSettingsPanel() {
  const { ops, store, desktop } = usePage();
  const hoverProps = useHoverProps();
  // The panel copies the values once when it opens; later changes of the store are not its inputs.
  const values = settingsValuesOf(store.getState());
  return (
    <SettingsPanel
      values={values}
      desktop={desktop}
      onSave={ops.settings.save}
      onPreviewScale={ops.settings.previewScale}
      onCancel={ops.panel.close}
      registerForm={ops.editors.registerSettingsForm}
      hoverProps={hoverProps}
    />
  );
}

/** The one table of panels: what each request type shows in the detail panel. */
const panelTable: { [T in Panel['type']]: ComponentType<{ panel: PanelOf<T> }> | null } = {
  none: null,
  task: TaskPanel,
  area: AreaPanel,
  project: ProjectPanel,
  tags: TagsPanel,
  focusSettings: FocusSettingsEntry,
  appSettings: AppSettingsPanel,
};

/** Shows the one panel the request names. */
export function DetailPanel() {
  const panel = usePageState(select.panel);
  const Entry = panelTable[panel.type] as ComponentType<{ panel: Panel }> | null;
  return <div className="detail-panel">{Entry && <Entry panel={panel} />}</div>;
}
