import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Confirmation, HoverInfo } from '../../store/state';
import { createHoverProps } from '../hover';
import { ConfirmDialog } from './ConfirmDialog';

function show(confirmation: Partial<Confirmation>) {
  const calls = { save: vi.fn(), discard: vi.fn(), dismiss: vi.fn(), hover: vi.fn<(info: HoverInfo | null) => void>() };
  render(
    <ConfirmDialog
      confirmation={{ message: 'Sure?', variant: 'delete', onSave: calls.save, onDiscard: calls.discard, ...confirmation }}
      dismiss={calls.dismiss}
      hoverProps={createHoverProps(calls.hover)}
    />,
  );
  return calls;
}

/** What the hover pane shows while the pointer is on `button`. */
function hoverOf(button: HTMLElement, calls: ReturnType<typeof show>) {
  fireEvent.mouseEnter(button);
  return calls.hover.mock.lastCall?.[0];
}

afterEach(cleanup);

describe('ConfirmDialog', () => {
  it('offers Cancel and a focused delete button for the delete variant', () => {
    const calls = show({ message: 'Delete "Work"?' });
    expect(screen.getByRole('dialog', { name: 'Confirmation' }).textContent).toContain('Delete "Work"?');
    const confirm = screen.getByRole('button', { name: 'Delete' });
    expect(hoverOf(confirm, calls)).toEqual({ title: 'Delete', body: 'Delete permanently.' });
    expect(document.activeElement).toBe(confirm);
    fireEvent.click(confirm);
    expect(calls.save).toHaveBeenCalledOnce();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(calls.dismiss).toHaveBeenCalledOnce();
  });

  it('labels the confirm button and its hover help with confirmLabel when given', () => {
    const calls = show({ confirmLabel: 'Replace' });
    const confirm = screen.getByRole('button', { name: 'Replace' });
    expect(hoverOf(confirm, calls)?.title).toBe('Replace');
  });

  // A native tooltip of a button outlives the dialog when the pointer rests on it as it closes.
  it.each(['delete', 'save'] as const)('gives the %s variant buttons hover help and no native tooltip', (variant) => {
    const calls = show({ variant });
    const buttons = screen.getAllByRole('button');
    expect(buttons.filter((button) => button.hasAttribute('title'))).toEqual([]);
    expect(buttons.map((button) => hoverOf(button, calls)?.title)).toEqual(variant === 'delete' ? ['Cancel', 'Delete'] : ['Discard', 'Save']);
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
