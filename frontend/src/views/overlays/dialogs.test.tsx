import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { shortcutGroups } from '../../actions/shortcuts';
import { NOTICE_LIFETIME_MS } from '../../store/ops/notices';
import { renderApp } from '../../testing/renderApp';
import { makeTask } from '../../testing/fixtures';
import { INBOX_PROJECT_ID } from '../../model/types';

// A store that holds a task is no first start, so the first-run question stays away.
const held = { tasks: [makeTask({ id: 't', projectId: INBOX_PROJECT_ID, title: 'Held' })] };

afterEach(cleanup);

type App = Awaited<ReturnType<typeof renderApp>>;

const overlay = () => document.querySelector<HTMLElement>('.confirm-overlay');

describe('the hover text around an overlay', () => {
  it.each([
    { name: 'About', open: (app: App) => app.perform('showAbout'), close: (app: App) => app.perform('dismiss') },
    { name: 'the shortcuts', open: (app: App) => app.perform('toggleShortcuts'), close: (app: App) => app.perform('dismiss') },
    { name: 'a question', open: (app: App) => app.ops().deletes.task('t'), close: (app: App) => app.perform('dismiss') },
    {
      name: 'the context menu',
      open: (app: App) => app.ops().dialogs.openContextMenu({ x: 5, y: 5, taskId: 't' }),
      close: (app: App) => app.ops().dialogs.closeContextMenu(),
    },
  ])('is cleared when $name opens and when it closes', async ({ open, close }) => {
    const app = await renderApp(held);
    const hover = (title: string) => act(() => app.ops().hover.set({ title, body: '' }));
    hover('Import CSV');
    act(() => void open(app));
    expect(app.state().shown.hoverInfo).toBeNull();
    hover('Install');
    act(() => void close(app));
    expect(app.state().shown.hoverInfo).toBeNull();
  });
});

describe('the About and shortcuts dialogs', () => {
  const dialogs = [
    { name: 'About', open: 'showAbout', modal: '.about-modal' },
    { name: 'shortcuts', open: 'toggleShortcuts', modal: '.shortcuts-modal' },
  ] as const;
  const closings = [
    { how: 'a click beside it', close: () => fireEvent.click(overlay()!) },
    { how: 'Escape', close: () => fireEvent.keyDown(document.activeElement!, { key: 'Escape' }) },
  ];

  it.each(dialogs.flatMap((d) => closings.map((c) => ({ ...d, ...c }))))(
    'closes the $name dialog on $how, not on a click inside',
    async ({ open, modal, close }) => {
      const app = await renderApp(held);
      act(() => void app.perform(open));
      fireEvent.click(document.querySelector(modal)!);
      expect(document.querySelector(modal)).not.toBeNull();
      expect(document.activeElement).toBe(document.querySelector(modal));
      close();
      expect(document.querySelector(modal)).toBeNull();
    },
  );

  it('shows the product and its version in About', async () => {
    const app = await renderApp(held);
    act(() => void app.perform('showAbout'));
    const about = document.querySelector<HTMLElement>('.about-modal')!;
    expect(within(about).getByAltText('Quillmore').getAttribute('src')).toBe('/app-icon.png');
    expect(about.querySelector('.about-name')!.textContent).toBe('Quillmore™');
    expect(about.querySelector('.about-version')!.textContent).toBe('Version 0.2.0-beta.1');
  });

  it('lists every shortcut of the registry under its group, one key element per key, and closes with ×', async () => {
    const app = await renderApp(held);
    act(() => void app.perform('toggleShortcuts'));
    const modal = document.querySelector<HTMLElement>('.shortcuts-modal')!;
    expect(modal.querySelector('.shortcuts-title')!.textContent).toBe('Keyboard Shortcuts');
    expect([...modal.querySelectorAll('.shortcuts-category-label')].map((l) => l.textContent)).toEqual(shortcutGroups.map((g) => g.label));
    const rows = [...modal.querySelectorAll('.shortcuts-row')].map((r) => [
      [...r.querySelectorAll('kbd')].map((k) => k.textContent),
      r.querySelector('.shortcuts-desc')!.textContent,
    ]);
    expect(rows).toEqual(shortcutGroups.flatMap((g) => g.shortcuts.map((s) => [s.keys, s.description])));
    expect(rows).toContainEqual([['Ctrl', 'Shift', '?'], 'Keyboard shortcuts']);
    fireEvent.click(within(modal).getByText('×'));
    expect(app.state().shown.shortcutsDialog).toBe(false);
  });

  it('lays a question asked over an open dialog above it', async () => {
    const app = await renderApp(held);
    act(() => void app.perform('showAbout'));
    act(() => app.ops().confirmation.ask({ message: 'Sure?', variant: 'delete', onSave: () => {} }));
    const layers = [...document.querySelectorAll('.about-modal, .confirm-dialog')].map((el) => el.className);
    expect(layers).toEqual(['about-modal', 'confirm-dialog']);
  });
});

describe('notices', () => {
  it('close with their button, which has hover help, and do not come back when their time runs out', async () => {
    const app = await renderApp(held);
    act(() => {
      app.ops().notices.show('First');
      app.ops().notices.show('Second');
    });
    const toasts = () => [...document.querySelectorAll('.toast')].map((t) => t.firstChild!.textContent);
    expect(toasts()).toEqual(['First', 'Second']);
    const close = within(document.querySelectorAll<HTMLElement>('.toast')[0]!).getByRole('button', { name: 'Dismiss' });
    fireEvent.mouseEnter(close);
    expect(app.state().shown.hoverInfo).toEqual({ title: 'Dismiss', body: 'Close this notification.' });
    fireEvent.click(close);
    expect(toasts()).toEqual(['Second']);
    expect(app.state().shown.hoverInfo).toBeNull();
    await act(() => new Promise((resolve) => setTimeout(resolve, NOTICE_LIFETIME_MS + 100)));
    expect(screen.queryByText('First')).toBeNull();
    expect(document.querySelector('.toast-container')).toBeNull();
  }, 30_000);
});
