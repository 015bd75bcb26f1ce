import { act, cleanup, fireEvent } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { installFakeInternals } from '../../testing/fakeInternals';
import { renderApp } from '../../testing/renderApp';
import { PRODUCT_SITE } from '../../model/links';

afterEach(cleanup);

describe('the top bar', () => {
  it('shows a switcher button per shown view and switches with a click or its action', async () => {
    const { view, state, perform } = await renderApp({}, { hideTimeboxView: true });
    const buttons = () => [...view.container.querySelectorAll<HTMLButtonElement>('.vt-btn')];
    expect(buttons().map((b) => [b.title, b.classList.contains('active')])).toEqual([
      ['Task View', true],
      ['Timeline View', false],
    ]);
    fireEvent.click(buttons()[1]!);
    expect(state().navigation.view).toBe('timeline');
    expect(buttons().map((b) => b.classList.contains('active'))).toEqual([false, true]);
    expect(view.container.querySelector('.task-view')).toBeNull();
    act(() => void perform('showTaskView'));
    expect(buttons().map((b) => b.classList.contains('active'))).toEqual([true, false]);
    let ran = true;
    act(() => void (ran = perform('showTimeboxView')));
    expect(ran).toBe(false);
    expect(view.container.querySelector('.task-view')).toBeTruthy();
  });

  it('puts the focus into the search box by its action', async () => {
    const { view, perform } = await renderApp({});
    act(() => void perform('focusSearch'));
    expect(document.activeElement).toBe(view.container.querySelector('.search-input'));
  });

  it('opens the settings panel with the gear and closes it with a second click', async () => {
    const { view, state } = await renderApp({});
    const gear = view.container.querySelector('.topbar-gear')!;
    fireEvent.click(gear);
    expect(state().shown.panel).toEqual({ type: 'appSettings' });
    fireEvent.click(gear);
    expect(state().shown.panel).toEqual({ type: 'none' });
  });

  it('hands the brand link to the system inside the shell and leaves it to the browser outside', async () => {
    const fake = installFakeInternals();
    const desktop = await renderApp({}, {}, true);
    const link = desktop.view.container.querySelector<HTMLAnchorElement>('.app-brand')!;
    expect(fireEvent.click(link)).toBe(false);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(fake.sent.filter((s) => s.cmd === 'plugin:shell|open').map((s) => s.args)).toEqual([{ path: PRODUCT_SITE }]);
    fake.uninstall();
    cleanup();
    const browser = await renderApp({});
    const plain = browser.view.container.querySelector<HTMLAnchorElement>('.app-brand')!;
    expect(plain.target).toBe('_blank');
    expect(fireEvent.click(plain)).toBe(true);
  });
});
