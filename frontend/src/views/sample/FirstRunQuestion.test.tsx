import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FirstRunQuestion } from './FirstRunQuestion';

afterEach(cleanup);

describe('FirstRunQuestion', () => {
  it('shows the icon, the product name and the question', () => {
    render(<FirstRunQuestion onAnswer={vi.fn()} />);
    const dialog = screen.getByRole('dialog');
    expect(dialog.className).toBe('first-run-dialog');
    expect(dialog.parentElement?.className).toBe('confirm-overlay');
    const icon = screen.getByRole('img', { name: 'Quillmore' });
    expect([icon.className, icon.getAttribute('src')]).toEqual(['about-icon', '/app-icon.png']);
    const name = dialog.querySelector('.about-name');
    expect(name?.textContent).toBe('Quillmore™');
    expect(name?.querySelector('sup.brand-tm')?.textContent).toBe('™');
    expect(dialog.textContent).toContain('Would you like to start with sample projects and tasks to explore the app?');
  });

  it.each([
    ['Yes, show me around', 'btn-primary', true],
    ['No, start fresh', 'btn-secondary', false],
  ])('answers %s', (label, className, answer) => {
    const onAnswer = vi.fn();
    render(<FirstRunQuestion onAnswer={onAnswer} />);
    const button = screen.getByRole('button', { name: label });
    expect(button.className).toBe(className);
    fireEvent.click(button);
    expect(onAnswer.mock.calls).toEqual([[answer]]);
  });

  it('gives the primary answer the focus, so Enter answers it', () => {
    render(<FirstRunQuestion onAnswer={vi.fn()} />);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Yes, show me around' }));
  });

  it('stays open on a click outside the dialog and on Escape', () => {
    const onAnswer = vi.fn();
    render(<FirstRunQuestion onAnswer={onAnswer} />);
    const overlay = screen.getByRole('dialog').parentElement!;
    fireEvent.click(overlay);
    fireEvent.keyDown(overlay, { key: 'Escape' });
    expect(onAnswer).not.toHaveBeenCalled();
  });
});
