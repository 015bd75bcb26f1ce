import { act, cleanup, fireEvent } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { INBOX_PROJECT_ID } from '../../model/types';
import { systemTextFiles } from '../../native/textFiles';
import { makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const held = { tasks: [makeTask({ id: 't', projectId: INBOX_PROJECT_ID, title: 'Held' })] };
type App = Awaited<ReturnType<typeof renderApp>>;

const press = (key: string, options: { shiftKey?: boolean; code?: string } = {}) =>
  fireEvent.keyDown(document.activeElement ?? document.body, { key, ...options });
const topDialog = () => [...document.querySelectorAll<HTMLElement>('[aria-modal="true"]')].at(-1)!;

/** Each dialog that holds the keyboard, opened over an open task in the Task View. */
const dialogs: { name: string; open: (app: App) => Promise<void> | void; shown: () => boolean }[] = [
  { name: 'the delete question', open: (app) => app.ops().deletes.task('t'), shown: () => document.querySelector('.confirm-dialog') !== null },
  { name: 'About', open: (app) => void app.perform('showAbout'), shown: () => document.querySelector('.about-modal') !== null },
  { name: 'the shortcuts', open: (app) => void app.perform('toggleShortcuts'), shown: () => document.querySelector('.shortcuts-modal') !== null },
  {
    name: 'the CSV import',
    open: async (app) => {
      vi.spyOn(systemTextFiles, 'openCsv').mockResolvedValue({ path: '/tmp/list.csv', text: 'Title,Notes\nOne,n\nTwo,m\n' });
      await act(async () => void (await app.ops().csv.openForImport()));
    },
    shown: () => document.querySelector('.csv-import-modal') !== null,
  },
];

async function openOver(dialog: (typeof dialogs)[number]) {
  const app = await renderApp(held);
  act(() => app.ops().panel.open({ type: 'task', mode: 'view', id: 't' }));
  await act(async () => void (await dialog.open(app)));
  expect(dialog.shown()).toBe(true);
  app.clear();
  return app;
}

describe('a dialog that holds the keyboard', () => {
  it.each(dialogs)('$name keeps Tab and Shift+Tab among its own controls', async (dialog) => {
    const app = await openOver(dialog);
    const visited = new Set<Element>();
    for (let i = 0; i < 6; i += 1) {
      press('Tab');
      visited.add(document.activeElement!);
      expect(topDialog().contains(document.activeElement)).toBe(true);
    }
    // WebKitGTK's Shift+Tab has no key name, only its code.
    press('Unidentified', { code: 'Tab', shiftKey: true });
    expect(topDialog().contains(document.activeElement)).toBe(true);
    expect(visited.size).toBeGreaterThan(0);
    expect(app.state().navigation.view).toBe('task');
  });

  it('goes round the question’s buttons in both directions', async () => {
    await openOver(dialogs[0]!);
    const names = () => document.activeElement?.textContent;
    expect(names()).toBe('Delete');
    press('Tab');
    expect(names()).toBe('Cancel');
    press('Tab');
    expect(names()).toBe('Delete');
    press('Tab', { shiftKey: true });
    expect(names()).toBe('Cancel');
  });

  it.each(dialogs)('$name lets no key act behind it', async (dialog) => {
    const app = await openOver(dialog);
    for (const key of ['c', 'x', '2', '3', 'Delete', 'ArrowDown']) press(key);
    fireEvent.keyDown(document.activeElement!, { key: 'z', ctrlKey: true });
    expect(app.changes()).toEqual([]);
    expect(app.state().navigation.view).toBe('task');
    expect(app.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 't' });
    expect(dialog.shown()).toBe(true);
  });

  it.each(dialogs)('$name is cancelled by Escape, and only it', async (dialog) => {
    const app = await openOver(dialog);
    press('Escape');
    expect(dialog.shown()).toBe(false);
    expect(app.changes()).toEqual([]);
    expect(app.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 't' });
  });

  it('keeps the first-run question until it is answered', async () => {
    const app = await renderApp({});
    expect(document.querySelector('.first-run-dialog')).not.toBeNull();
    press('Escape');
    press('2');
    expect(document.querySelector('.first-run-dialog')).not.toBeNull();
    expect(app.state().navigation.view).toBe('task');
    press('Tab');
    expect(document.activeElement?.textContent).toBe('No, start fresh');
    press('Tab');
    expect(document.activeElement?.textContent).toBe('Yes, show me around');
  });
});
