import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Confirmation } from '../../store/state';
import { ConfirmDialog } from './ConfirmDialog';

function show(confirmation: Partial<Confirmation>) {
  const calls = { save: vi.fn(), discard: vi.fn(), dismiss: vi.fn() };
  render(
    <ConfirmDialog
      confirmation={{ message: 'Sure?', variant: 'delete', onSave: calls.save, onDiscard: calls.discard, ...confirmation }}
      dismiss={calls.dismiss}
    />,
  );
  return calls;
}

afterEach(cleanup);

describe('ConfirmDialog', () => {
  it('offers Cancel and a focused delete button for the delete variant', () => {
    const calls = show({ message: 'Delete "Work"?' });
    expect(screen.getByRole('dialog', { name: 'Confirmation' }).textContent).toContain('Delete "Work"?');
    const confirm = screen.getByRole('button', { name: 'Delete' });
    expect(confirm.title).toBe('Delete permanently');
    expect(document.activeElement).toBe(confirm);
    fireEvent.click(confirm);
    expect(calls.save).toHaveBeenCalledOnce();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(calls.dismiss).toHaveBeenCalledOnce();
  });

  it('labels and titles the confirm button with confirmLabel when given', () => {
    show({ confirmLabel: 'Replace' });
    const confirm = screen.getByRole('button', { name: 'Replace' });
    expect(confirm.title).toBe('Replace');
  });

  it('offers Discard and a focused Save for the save variant', () => {
    const calls = show({ variant: 'save', message: 'Save settings changes?' });
    const save = screen.getByRole('button', { name: 'Save' });
    expect(document.activeElement).toBe(save);
    fireEvent.click(screen.getByRole('button', { name: 'Discard' }));
    expect(calls.discard).toHaveBeenCalledOnce();
    expect(calls.save).not.toHaveBeenCalled();
  });

  // Escape and Tab are the window's key handler's while the dialog holds the keyboard (dialogKeys.test.tsx).
  it('dismisses on the overlay, running neither callback, and not on a click inside', () => {
    const calls = show({});
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }).closest('.confirm-dialog')!);
    expect(calls.dismiss).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('dialog'));
    expect(calls.dismiss).toHaveBeenCalledOnce();
    expect(calls.save).not.toHaveBeenCalled();
    expect(calls.discard).not.toHaveBeenCalled();
  });
});
