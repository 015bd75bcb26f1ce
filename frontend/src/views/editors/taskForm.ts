// The task editor's form as plain data: where it starts, when it counts as changed, and the
// patch that carries only what changed.
import type { ChecklistItem, Project, Task, TaskPatch } from '../../model/types';
import type { NewTaskFields } from '../../store/ops/tasks';

export interface TaskForm {
  title: string;
  projectId: string;
  /** Empty for none, "Today", or a day text. */
  when: string;
  deadline: string;
  notes: string;
  tags: string[];
  checklist: ChecklistItem[];
}

/** The form as it started; tags and checklist as JSON text, so a change of order counts. */
export interface Baseline {
  title: string;
  projectId: string;
  when: string;
  deadline: string;
  notes: string;
  tags: string;
  checklist: string;
}

export function formFromTask(task: Task | undefined, projects: readonly Pick<Project, 'id'>[], defaultProjectId?: string): TaskForm {
  return {
    title: task?.title ?? '',
    projectId: task ? task.projectId : (defaultProjectId ?? projects[0]?.id ?? ''),
    when: task?.when ?? '',
    deadline: task?.deadline ?? '',
    notes: task?.notes ?? '',
    tags: task ? [...task.tags] : [],
    checklist: task ? task.checklist.map((item) => ({ ...item })) : [],
  };
}

export function baselineOf(form: TaskForm): Baseline {
  return {
    title: form.title,
    projectId: form.projectId,
    when: form.when,
    deadline: form.deadline,
    notes: form.notes,
    tags: JSON.stringify(form.tags),
    checklist: JSON.stringify(form.checklist),
  };
}

/** Without a task (create mode) any title that is not blank is worth asking about. */
export function isFormDirty(form: TaskForm, baseline: Baseline, hasTask: boolean): boolean {
  if (!hasTask) return form.title.trim() !== '';
  return (
    form.title !== baseline.title ||
    form.when !== baseline.when ||
    form.deadline !== baseline.deadline ||
    form.notes !== baseline.notes ||
    form.projectId !== baseline.projectId ||
    JSON.stringify(form.tags) !== baseline.tags ||
    JSON.stringify(form.checklist) !== baseline.checklist
  );
}

/** The changed keys; an emptied field is sent as null so the store clears it. A blank title is never sent. */
export function formPatch(form: TaskForm, baseline: Baseline): TaskPatch {
  const patch: TaskPatch = {};
  // Compared untrimmed: a stored title with blanks around it is sent only once the user edits it.
  const title = form.title.trim();
  if (title && form.title !== baseline.title) patch.title = title;
  if (form.when !== baseline.when) patch.when = form.when || null;
  if (form.deadline !== baseline.deadline) patch.deadline = form.deadline || null;
  if (form.notes !== baseline.notes) patch.notes = form.notes || null;
  if (form.projectId !== baseline.projectId) patch.projectId = form.projectId;
  if (JSON.stringify(form.tags) !== baseline.tags) patch.tags = [...form.tags];
  if (JSON.stringify(form.checklist) !== baseline.checklist) patch.checklist = form.checklist.map((item) => ({ ...item }));
  return patch;
}

/** The new task of create mode, or null while the title is blank or no project is set. */
export function newTaskFields(form: TaskForm): NewTaskFields | null {
  const title = form.title.trim();
  if (!title || !form.projectId) return null;
  return {
    title,
    projectId: form.projectId,
    status: 'open',
    when: form.when || undefined,
    deadline: form.deadline || undefined,
    notes: form.notes || undefined,
    tags: [...form.tags],
    checklist: form.checklist.map((item) => ({ ...item })),
  };
}

export type WhenChoice = '' | 'Today' | 'date';

export function whenChoice(when: string): WhenChoice {
  if (when === 'Today') return 'Today';
  return when ? 'date' : '';
}

/** The label typed into the tag field as it is added: trimmed and in lower case; empty adds nothing. */
export function tagFromInput(text: string, present: readonly string[]): string | null {
  const label = text.trim().toLowerCase();
  return label && !present.includes(label) ? label : null;
}
