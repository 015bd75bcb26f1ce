// Sequences that must reach the store in order (the sample data) as data: a list of steps sent
// one after another, stopping at the first rejected create.
import type { NewProject } from '../api/calls';
import type { DataApi } from '../api/types';
import type { Area, Project, Task, TimeBlock } from '../model/types';

export type { NewProject } from '../api/calls';

export type StoreStep =
  | { kind: 'createArea'; area: Area }
  | { kind: 'createProject'; project: NewProject }
  | { kind: 'createTask'; task: Task }
  | { kind: 'createTimeBlock'; block: TimeBlock };

/** How far a sequence got: every step before `failedAt` was sent and answered. */
export type StepsOutcome = { done: true } | { done: false; failedAt: number; step: StoreStep; error: unknown };

/** The data call of one step. */
export function sendStep(api: Pick<DataApi, 'createArea' | 'createProject' | 'createTask' | 'createTimeBlock'>, step: StoreStep): Promise<unknown> {
  switch (step.kind) {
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
 * step ends the run, and nothing after it is sent.
 */
export async function runInOrder(steps: readonly StoreStep[], send: (step: StoreStep) => Promise<unknown>): Promise<StepsOutcome> {
  for (const [index, step] of steps.entries()) {
    try {
      await send(step);
    } catch (error) {
      return { done: false, failedAt: index, step, error };
    }
  }
  return { done: true };
}

/** A step's record as a user knows it, e.g. `task "Buy milk"`. */
export function describeStep(step: StoreStep): string {
  switch (step.kind) {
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
