import { useState, type FormEvent } from 'react';
import type { Area, Project, Task } from '../../model/types';
import { INBOX_AREA_ID } from '../../model/types';
import { colorOf } from '../../model/tables';
import { isOpen } from '../../rules/focus';
import type { PanelMode } from '../../store/state';
import type { ProjectFields } from '../../store/ops/areas';
import type { HoverProps } from '../hover';
import { ColorSwatches, colorNameSwatches } from '../ColorSwatches';
import { FormHeader, TitleDescriptionFields } from './formParts';
import { EditButton, MetaField, ReadonlyText, SummaryLayout } from './summaryParts';

const projectSwatches = colorNameSwatches('project');

export interface ProjectFormProps {
  mode: PanelMode;
  project: Project | undefined;
  areas: readonly Area[];
  tasks: readonly Task[];
  defaultAreaId: string | undefined;
  onSave: (fields: ProjectFields) => void;
  onDelete?: (() => void) | undefined;
  onEdit?: (() => void) | undefined;
  onCancel: () => void;
  hoverProps: HoverProps;
}

/** The area a form starts with: the project's, the request's, the first real area, any area. */
export function initialAreaId(project: Project | undefined, defaultAreaId: string | undefined, areas: readonly Area[]): string {
  return project?.areaId ?? defaultAreaId ?? areas.find((a) => a.id !== INBOX_AREA_ID)?.id ?? areas[0]?.id ?? '';
}

export function ProjectForm(props: ProjectFormProps) {
  if (props.mode === 'view' && props.project) return <ProjectSummary {...props} project={props.project} />;
  return <ProjectEditor {...props} />;
}

function ProjectSummary({ project, areas, tasks, onEdit, hoverProps }: ProjectFormProps & { project: Project }) {
  const own = tasks.filter((t) => t.projectId === project.id);
  const open = own.filter(isOpen).length;
  const done = own.filter((t) => t.status === 'completed').length;
  const area = areas.find((a) => a.id === project.areaId);
  return (
    <SummaryLayout
      title={project.title}
      controls={
        <>
          {project.archived && (
            <span className="td-status-badge" style={{ background: 'rgba(255,140,0,0.2)', color: '#ff8c00' }}>
              Archived
            </span>
          )}
          {onEdit && <EditButton className="btn-primary" onEdit={onEdit} hoverProps={hoverProps} />}
        </>
      }
      meta={
        <>
          <MetaField label="Area" value={area?.title ?? '—'} />
          <MetaField label="Color">
            <span style={{ display: 'inline-block', width: 14, height: 14, background: colorOf(project.color) }} />
          </MetaField>
          <MetaField label="Tasks" value={`${open} open, ${done} done`} />
        </>
      }
    >
      <ReadonlyText label="Description" text={project.description} empty="No description." />
    </SummaryLayout>
  );
}

function ProjectEditor({ project, areas, defaultAreaId, onSave, onDelete, onCancel, hoverProps }: ProjectFormProps) {
  const [title, setTitle] = useState(project?.title ?? '');
  const [areaId, setAreaId] = useState(() => initialAreaId(project, defaultAreaId, areas));
  const [color, setColor] = useState(project?.color ?? 'slate');
  const [description, setDescription] = useState(project?.description ?? '');
  // The Inbox area is offered only to a project already in it (an import without an area column
  // puts projects there): its form must show where it is, so that choosing another area moves it.
  const choices = areas.filter((a) => a.id !== INBOX_AREA_ID || a.id === project?.areaId);
  const savable = title.trim() !== '' && areaId !== '';

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!savable) return;
    onSave({ id: project?.id, title: title.trim(), areaId, color, description: description.trim() || undefined });
  };

  return (
    <form className="panel-form" onSubmit={submit}>
      <FormHeader
        noun="Project"
        idPrefix="project"
        editing={project !== undefined}
        savable={savable}
        deleteHelp="Permanently delete this project and its tasks."
        onDelete={onDelete}
        onCancel={onCancel}
        hoverProps={hoverProps}
      />
      <div className="panel-columns">
        <div className="panel-col">
          <TitleDescriptionFields
            noun="Project"
            idPrefix="project"
            title={title}
            setTitle={setTitle}
            description={description}
            setDescription={setDescription}
            placeholder="What is this project about?"
            descriptionHelp="Optional description of this project."
            focusTitle={project === undefined}
            hoverProps={hoverProps}
          />
          <label className="td-meta-label" htmlFor="project-area">
            Area
          </label>
          <select
            id="project-area"
            className="td-input"
            value={areaId}
            onChange={(e) => setAreaId(e.target.value)}
            {...hoverProps('Area', 'Which area this project belongs to.')}
          >
            {choices.map((a) => (
              <option key={a.id} value={a.id}>
                {a.title}
              </option>
            ))}
          </select>
        </div>
        <div className="panel-col" {...hoverProps('Color', "Choose a color for this project's column header and task blocks.")}>
          <span className="td-meta-label">Color</span>
          <ColorSwatches swatches={projectSwatches} value={color} onChange={setColor} hoverProps={hoverProps} />
        </div>
      </div>
    </form>
  );
}
