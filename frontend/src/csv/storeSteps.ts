// Sequences that must reach the store in order (CSV import, sample data) as data: a list of steps
// sent one after another, stopping at the first rejected create.
import type { DataApi } from '../api/types';
import type { Area, Project, Task, TimeBlock } from '../model/types';

/** A project to create; without `archived` the store's default (not archived) applies. */
export type NewProject = Omit<Project, 'archived'> & { archived?: boolean };

export type StoreStep =
  | { kind: 'deleteArea'; id: string }
  | { kind: 'createArea'; area: Area }
  | { kind: 'createProject'; project: NewProject }
  | { kind: 'createTask'; task: Task }
  | { kind: 'createTimeBlock'; block: TimeBlock };

/** How far a sequence got: every step before `failedAt` was sent and answered. */
export type StepsOutcome = { done: true } | { done: false; failedAt: number; step: StoreStep; error: unknown };

/** Deleting an area before a replacement may fail (it may be gone already); only creates stop a sequence. */
export function stopsOnFailure(step: StoreStep): boolean {
  return step.kind !== 'deleteArea';
}

/** The data call of one step. */
export function sendStep(
  api: Pick<DataApi, 'deleteArea' | 'createArea' | 'createProject' | 'createTask' | 'createTimeBlock'>,
  step: StoreStep,
): Promise<unknown> {
  switch (step.kind) {
    case 'deleteArea':
      return api.deleteArea(step.id);
    case 'createArea':
      return api.createArea(step.area);
    case 'createProject':
      // The data calls send only the members a record has, so a missing `archived` stays unsent.
      return api.createProject(step.project as Project);
    case 'createTask':
      return api.createTask(step.task);
    case 'createTimeBlock':
      return api.createTimeBlock(step.block);
  }
}

/**
 * Sends the steps one at a time, each after the previous one has answered; the first rejected
 * step that `stopsOnFailure` ends the run, and nothing after it is sent.
 */
export async function runInOrder(steps: readonly StoreStep[], send: (step: StoreStep) => Promise<unknown>): Promise<StepsOutcome> {
  for (const [index, step] of steps.entries()) {
    try {
      await send(step);
    } catch (error) {
      if (stopsOnFailure(step)) return { done: false, failedAt: index, step, error };
    }
  }
  return { done: true };
}

/** The number of records created by the steps before `index`. */
export function createdBefore(steps: readonly StoreStep[], index: number): number {
  return steps.slice(0, index).filter((step) => step.kind !== 'deleteArea').length;
}

/** A step's record as a user knows it, e.g. `task "Buy milk"`. */
export function describeStep(step: StoreStep): string {
  switch (step.kind) {
    case 'deleteArea':
      return `area ${step.id}`;
    case 'createArea':
      return `area "${step.area.title}"`;
    case 'createProject':
      return `project "${step.project.title}"`;
    case 'createTask':
      return `task "${step.task.title}"`;
    case 'createTimeBlock':
      return `time block "${step.block.title}"`;
  }
}
