// What Undo and Redo tell the user. A history entry may be older than the change the user has in
// mind (changes to areas, projects and settings make none), so each step names the change it
// reverted or made again, and a step with nothing to do says so.

export type HistoryStep = 'undo' | 'redo';

/** The notice after an undo or redo step: the entry's label, or that there was nothing to do. */
export function historyNotice(step: HistoryStep, label: string | undefined): string {
  if (label === undefined) return step === 'undo' ? 'Nothing to undo' : 'Nothing to redo';
  return `${step === 'undo' ? 'Undo' : 'Redo'}: ${label}`;
}
