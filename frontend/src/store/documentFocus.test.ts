import { afterEach, describe, expect, it } from 'vitest';
import { cycleDialogFocus, editFocusedField, takesText } from './documentFocus';

afterEach(() => {
  document.body.innerHTML = '';
});

const add = (html: string) => {
  document.body.insertAdjacentHTML('beforeend', html);
  return document.body.lastElementChild as HTMLElement;
};

describe('takesText', () => {
  it.each([
    ['<input type="text">', true],
    ['<input>', true],
    ['<input type="search">', true],
    ['<textarea></textarea>', true],
    ['<input type="checkbox">', false],
    ['<input type="radio">', false],
    ['<select><option>a</option></select>', false],
    ['<button>b</button>', false],
    ['<div></div>', false],
  ])('%s: %s', (html, expected) => {
    expect(takesText(add(html))).toBe(expected);
  });
});

describe('editFocusedField', () => {
  it('selects all of the focused field’s text and nothing of the page outside one', () => {
    const field = add('<input type="text" value="Plan the week">') as HTMLInputElement;
    add('<p>Board text</p>');
    field.focus();
    field.setSelectionRange(0, 0);
    editFocusedField('selectAll');
    expect([field.selectionStart, field.selectionEnd]).toEqual([0, 'Plan the week'.length]);

    const button = add('<button>Save</button>');
    button.focus();
    window.getSelection()?.removeAllRanges();
    editFocusedField('selectAll');
    expect(window.getSelection()?.toString() ?? '').toBe('');
  });
});

describe('cycleDialogFocus', () => {
  it('goes round the topmost dialog’s enabled controls, from outside it to its first or last', () => {
    add('<div aria-modal="true"><button>Below</button></div>');
    add('<div aria-modal="true"><button>One</button><button disabled>Off</button><input aria-label="Two"><button>Three</button></div>');
    const outside = add('<button>Outside</button>');
    const focused = () => document.activeElement?.textContent || document.activeElement?.getAttribute('aria-label');
    outside.focus();
    cycleDialogFocus(1);
    expect(focused()).toBe('One');
    cycleDialogFocus(1);
    cycleDialogFocus(1);
    expect(focused()).toBe('Three');
    cycleDialogFocus(1);
    expect(focused()).toBe('One');
    cycleDialogFocus(-1);
    expect(focused()).toBe('Three');
    outside.focus();
    cycleDialogFocus(-1);
    expect(focused()).toBe('Three');
  });
});
