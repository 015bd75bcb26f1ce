import { describe, expect, it } from 'vitest';
import { describeStep, runInOrder, sendStep, type StoreStep } from './storeSteps';

const area = { id: 'a1', title: 'Home', color: 'amber', collapsed: false, sortOrder: 1 };
const project = { id: 'p1', areaId: 'a1', title: 'Errands', color: 'teal', sortOrder: 1, archived: false };
const task = { id: 't1', projectId: 'p1', title: 'Buy milk', status: 'open' as const, tags: [], checklist: [], sortOrder: 0 };
const block = { id: 'b1', title: 'Lunch', startSlot: 24, endSlot: 26, color: '#e87040' };
const steps: StoreStep[] = [
  { kind: 'createArea', area },
  { kind: 'createProject', project },
  { kind: 'createTask', task },
  { kind: 'createTimeBlock', block },
];

/** A send whose calls stay pending until released, recording what was sent when. */
function controlledSend(rejectAt: Set<number> = new Set()) {
  const sent: StoreStep[] = [];
  const pending: (() => void)[] = [];
  const send = (step: StoreStep) => {
    const index = sent.push(step) - 1;
    return new Promise<void>((resolve, reject) => pending.push(() => (rejectAt.has(index) ? reject(new Error('no')) : resolve())));
  };
  const releaseNext = async () => {
    pending.shift()?.();
    await new Promise((r) => setTimeout(r, 0));
  };
  return { sent, send, releaseNext };
}

describe('runInOrder', () => {
  it('sends each step only after the previous one has answered', async () => {
    const { sent, send, releaseNext } = controlledSend();
    const run = runInOrder(steps, send);
    for (let answered = 0; answered < steps.length; answered += 1) {
      await new Promise((r) => setTimeout(r, 0));
      expect(sent).toEqual(steps.slice(0, answered + 1));
      await releaseNext();
    }
    await expect(run).resolves.toEqual({ done: true });
  });

  it('stops at the first rejected create and sends nothing after it', async () => {
    const sent: StoreStep[] = [];
    const error = new Error('disk full');
    const outcome = await runInOrder(steps, async (step) => {
      sent.push(step);
      if (step.kind === 'createProject') throw error;
    });
    expect(outcome).toEqual({ done: false, failedAt: 1, step: steps[1], error });
    expect(sent).toEqual(steps.slice(0, 2));
  });
});

describe('sendStep', () => {
  it('calls the data call of each kind with its record', async () => {
    const calls: unknown[][] = [];
    const record =
      (name: string) =>
      async (...args: unknown[]) => {
        calls.push([name, ...args]);
        return { data: null };
      };
    const api = {
      createArea: record('createArea'),
      createProject: record('createProject'),
      createTask: record('createTask'),
      createTimeBlock: record('createTimeBlock'),
    } as unknown as Parameters<typeof sendStep>[0];
    for (const step of steps) await sendStep(api, step);
    expect(calls).toEqual([
      ['createArea', area],
      ['createProject', project],
      ['createTask', task],
      ['createTimeBlock', block],
    ]);
  });
});

describe('describeStep', () => {
  it('names the record as a user knows it', () => {
    expect(steps.map(describeStep)).toEqual(['area "Home"', 'project "Errands"', 'task "Buy milk"', 'time block "Lunch"']);
  });
});
