import { describe, expect, it } from 'vitest';
import { historyNotice } from './historyNotice';

describe('historyNotice', () => {
  it.each([
    ['undo', 'Update "Buy milk"', 'Undo: Update "Buy milk"'],
    ['redo', 'Delete block "Lunch"', 'Redo: Delete block "Lunch"'],
    ['undo', undefined, 'Nothing to undo'],
    ['redo', undefined, 'Nothing to redo'],
  ] as const)('%s of %s says %s', (step, label, notice) => {
    expect(historyNotice(step, label)).toBe(notice);
  });
});
