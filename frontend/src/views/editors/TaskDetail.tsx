import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { statusActionOf } from '../../actions/statusActions';
import { usePerform } from '../../actions/usePerform';
import { taskStatuses, type Project, type Task, type TaskStatus } from '../../model/types';
import { statusColors, statusLabels } from '../../model/tables';
import { shortDate } from '../../rules/days';
import type { PanelMode } from '../../store/state';
import { TagBadge } from '../TagBadge';
import type { HoverProps } from '../hover';
import { useOps } from '../../store/pageContext';
import { TaskDetailForm } from './TaskDetailForm';
import { EditButton, MetaField, ReadonlyText, SummaryLayout } from './summaryParts';
import { baselineOf, formFromTask, formPatch, isFormDirty, newTaskFields, type Baseline, type TaskForm } from './taskForm';

export interface TaskDetailProps {
  mode: PanelMode;
  task: Task | undefined;
  projects: readonly Project[];
  defaultProjectId: string | undefined;
  tagColors: ReadonlyMap<string, string>;
  today: string;
  hoverProps: HoverProps;
}

/** One task in the detail panel: read-only with live status and checklist, or a form kept until Save or Create. */
export function TaskDetail({ mode, task, projects, defaultProjectId, tagColors, today, hoverProps }: TaskDetailProps) {
  const ops = useOps();
  const [form, setForm] = useState<TaskForm>(() => formFromTask(task, projects, defaultProjectId));
  const [baseline, setBaseline] = useState<Baseline>(() => baselineOf(form));

  // Entering edit mode starts the form again from the task as it is then.
  const [seenMode, setSeenMode] = useState(mode);
  if (seenMode !== mode) {
    setSeenMode(mode);
    if (mode !== 'view') {
      const fresh = formFromTask(task, projects, defaultProjectId);
      setForm(fresh);
      setBaseline(baselineOf(fresh));
    }
  }

  // A change of the dates from elsewhere (a drag, a menu, an undo) wins over an unsaved edit of them.
  const [seenDates, setSeenDates] = useState({ when: task?.when, deadline: task?.deadline });
  if (task && (task.when !== seenDates.when || task.deadline !== seenDates.deadline)) {
    const dates = { when: task.when ?? '', deadline: task.deadline ?? '' };
    setSeenDates({ when: task.when, deadline: task.deadline });
    setForm((f) => ({ ...f, ...dates }));
    setBaseline((b) => ({ ...b, ...dates }));
  }

  const latest = useRef({ form, baseline, task, projects, defaultProjectId, mode });
  latest.current = { form, baseline, task, projects, defaultProjectId, mode };
  const save = () => {
    const { form: current, baseline: base, task: held } = latest.current;
    if (!held) {
      // Saving a new task's form is creating it, as its Create button does.
      const fields = latest.current.mode === 'create' ? newTaskFields(current) : null;
      if (fields) ops.tasks.create(fields);
      return;
    }
    const patch = formPatch(current, base);
    if (Object.keys(patch).length > 0) ops.tasks.change(held.id, patch);
    const saved = baselineOf(current);
    setBaseline(saved);
    // A question asked right after the save must already see the form as saved.
    latest.current = { ...latest.current, baseline: saved };
  };
  const isDirty = () => isFormDirty(latest.current.form, latest.current.baseline, latest.current.task !== undefined);
  /** Drops the edits: the form shows the task as it is again. */
  const discard = () => {
    const fresh = formFromTask(latest.current.task, latest.current.projects, latest.current.defaultProjectId);
    setForm(fresh);
    setBaseline(baselineOf(fresh));
    latest.current = { ...latest.current, form: fresh, baseline: baselineOf(fresh) };
  };

  useEffect(() => {
    ops.editors.registerTaskEditor({ isDirty, save, discard });
    return () => ops.editors.registerTaskEditor(null);
    // The handle reads the latest values through the ref; it is lent once for the editor's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ops]);

  if (mode === 'view' && task) return <TaskSummary task={task} projects={projects} tagColors={tagColors} today={today} hoverProps={hoverProps} />;
  return (
    <TaskDetailForm
      mode={mode}
      task={task}
      form={form}
      setForm={setForm}
      dirty={isFormDirty(form, baseline, task !== undefined)}
      save={save}
      projects={projects}
      tagColors={tagColors}
      today={today}
      hoverProps={hoverProps}
    />
  );
}

function TaskSummary({
  task,
  projects,
  tagColors,
  today,
  hoverProps,
}: {
  task: Task;
  projects: readonly Project[];
  tagColors: ReadonlyMap<string, string>;
  today: string;
  hoverProps: HoverProps;
}) {
  const ops = useOps();
  const perform = usePerform();
  const color = statusColors[task.status] ?? statusColors.open;
  const when = task.when === 'Today' ? 'Today' : task.when ? shortDate(task.when, today) : 'Someday';
  const doneCount = task.checklist.filter((i) => i.done).length;
  return (
    <SummaryLayout
      title={task.title}
      controls={
        <>
          <select
            className="td-status-select"
            aria-label="Task status"
            value={task.status}
            style={{ '--status-color': color, backgroundColor: `${color}33` } as CSSProperties}
            onChange={(e) => perform(statusActionOf[e.target.value as TaskStatus], { taskId: task.id })}
            {...hoverProps('Status', 'Change the task status.')}
          >
            {taskStatuses.map((s) => (
              <option key={s} value={s}>
                {statusLabels[s]}
              </option>
            ))}
          </select>
          <EditButton className="btn-secondary" onEdit={() => ops.panel.show({ type: 'task', mode: 'edit', id: task.id })} hoverProps={hoverProps} />
        </>
      }
      meta={
        <>
          <MetaField label="When" value={when} />
          <MetaField label="Deadline" value={task.deadline ? shortDate(task.deadline, today) : 'None'} />
          <MetaField label="Project" value={projects.find((p) => p.id === task.projectId)?.title ?? ''} />
          {task.tags.length > 0 && (
            <MetaField label="Tags">
              <span className="td-meta-tags">
                {task.tags.map((label) => (
                  <TagBadge key={label} label={label} colors={tagColors} />
                ))}
              </span>
            </MetaField>
          )}
        </>
      }
    >
      <ReadonlyText label="Notes" text={task.notes} empty="No notes." />
      <div className="td-vdivider" />
      <div className="td-content-col">
        <span className="td-content-label">
          Checklist
          {task.checklist.length > 0 && <span className="td-check-count">{` (${doneCount}/${task.checklist.length})`}</span>}
        </span>
        {task.checklist.length > 0 ? (
          <div className="td-checklist-list">
            {task.checklist.map((item) => (
              // Not a label: only the box ticks the item, a click on its text does nothing.
              <div key={item.id} className="td-checklist-item">
                <input type="checkbox" aria-label={item.text} checked={item.done} onChange={() => ops.checklist.toggle(task.id, item.id)} />
                <span className={item.done ? 'td-checklist-text strikethrough' : 'td-checklist-text'}>{item.text}</span>
              </div>
            ))}
          </div>
        ) : (
          <div className="td-checklist-empty">No checklist items.</div>
        )}
      </div>
    </SummaryLayout>
  );
}
