import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_PROJECT_ID } from '../model/types';
import { PREFS_KEY, VIEW_KEY } from '../prefs/prefs';
import { installFakeInternals } from '../testing/fakeInternals';
import { inboxArea, inboxProject, makeProject, makeTask } from '../testing/fixtures';
import { recordingApi } from '../testing/recordingApi';
import { withEarlyLoad } from '../api/earlyLoad';
import { AppShell } from './AppShell';
import { ErrorBoundary } from './ErrorBoundary';

function memoryStorage(entries: Record<string, string> = {}) {
  return { entries, getItem: (k: string) => entries[k] ?? null, setItem: (k: string, v: string) => void (entries[k] = v) };
}

const snapshot = {
  areas: [inboxArea],
  projects: [inboxProject, makeProject({ id: 'p1' })],
  tasks: [
    makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID, title: 'Reply to Ann', when: 'Today' }),
    makeTask({ id: 'i2', projectId: INBOX_PROJECT_ID, title: 'Filed away', status: 'completed' }),
    makeTask({ id: 'x1', projectId: 'p1', title: 'Elsewhere' }),
  ],
};

describe('AppShell', () => {
  afterEach(cleanup);

  it('shows "Loading..." until the first load answers, then the open Inbox tasks', async () => {
    let answer!: (value: unknown) => void;
    const { api, calls } = recordingApi();
    api.loadAll = () => new Promise((resolve) => (answer = resolve)) as never;
    const storage = memoryStorage({ [VIEW_KEY]: 'timeline' });
    render(
      <StrictMode>
        <ErrorBoundary>
          <AppShell api={api} storage={storage} desktop={false} />
        </ErrorBoundary>
      </StrictMode>,
    );
    expect(screen.getByText('Loading...')).toBeTruthy();
    await act(async () => answer({ data: snapshot }));
    expect(screen.queryByText('Loading...')).toBeNull();
    expect(calls).toEqual([]);
    // Written once at start: the record with every key, and the view as read.
    expect(Object.keys(JSON.parse(storage.entries[PREFS_KEY]!))).toHaveLength(28);
    expect(storage.entries[VIEW_KEY]).toBe('timeline');
  });

  it('renders the Inbox column in the Task View', async () => {
    const { api } = recordingApi({ snapshots: [snapshot] });
    await act(async () => {
      render(<AppShell api={api} storage={memoryStorage()} desktop={false} />);
    });
    const inbox = within(document.querySelector<HTMLElement>(`.task-column[data-project-id="${INBOX_PROJECT_ID}"]`)!);
    expect(inbox.getByText('Reply to Ann')).toBeTruthy();
    expect(inbox.queryByText('Filed away')).toBeNull();
    expect(inbox.queryByText('Elsewhere')).toBeNull();
  });

  it('shows the answer of a load started before it mounted, without asking again', async () => {
    const { api, calls } = recordingApi({ snapshots: [snapshot] });
    const early = withEarlyLoad(api);
    await act(async () => {
      render(<AppShell api={early} storage={memoryStorage()} desktop={false} />);
    });
    const inbox = within(document.querySelector<HTMLElement>(`.task-column[data-project-id="${INBOX_PROJECT_ID}"]`)!);
    expect(inbox.getByText('Reply to Ann')).toBeTruthy();
    expect(calls).toEqual([['loadAll']]);
  });

  it('shows a failed early load as its reason, sends nothing meanwhile, and tries again on request', async () => {
    const { api, calls } = recordingApi({ snapshots: [new Error('database disk image is malformed'), snapshot] });
    const early = withEarlyLoad(api);
    const storage = memoryStorage();
    await act(async () => {
      render(<AppShell api={early} storage={storage} desktop={false} />);
    });
    // Keys wait for a load: Tab would switch the view behind the screen.
    await act(async () => {
      fireEvent.keyDown(window, { key: 'Tab' });
    });
    expect(storage.entries[VIEW_KEY]).toBe('task');
    const screenShown = screen.getByRole('alert');
    expect(within(screenShown).getByText('Could not load your data')).toBeTruthy();
    expect(within(screenShown).getByText('database disk image is malformed')).toBeTruthy();
    expect(screen.queryByText('Loading...')).toBeNull();
    expect(document.querySelector('.task-column')).toBeNull();
    expect(calls).toEqual([['loadAll']]);

    await act(async () => {
      screen.getByRole('button', { name: 'Try Again' }).click();
    });
    expect(calls).toEqual([['loadAll'], ['loadAll']]);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByText('Reply to Ann')).toBeTruthy();
  });

  it('sets the dock badge inside the shell', async () => {
    const fake = installFakeInternals();
    const { api } = recordingApi({ snapshots: [snapshot] });
    const storage = memoryStorage({ [PREFS_KEY]: JSON.stringify({ badgeCount: 'today+inbox' }) });
    await act(async () => {
      render(<AppShell api={api} storage={storage} desktop={true} />);
    });
    const badges = fake.sent.filter((s) => s.cmd === 'plugin:window|set_badge_label').map((s) => s.args);
    expect(badges.at(-1)).toEqual({ label: 'main', value: '1' });
    fake.uninstall();
  });

  it('tells the shell the theme, so that its menu bar follows the page; a page in a browser tells nobody', async () => {
    const fake = installFakeInternals();
    const { api } = recordingApi({ snapshots: [snapshot] });
    const storage = memoryStorage({ [PREFS_KEY]: JSON.stringify({ theme: 'dark' }) });
    let shell: ReturnType<typeof render> | undefined;
    await act(async () => {
      shell = render(<AppShell api={api} storage={storage} desktop={true} />);
    });
    const themes = () => fake.sent.filter((s) => s.cmd === 'plugin:window|set_theme').map((s) => s.args);
    expect(themes()).toEqual([{ label: 'main', theme: 'dark' }]);
    await act(async () => {
      shell!.unmount();
      render(<AppShell api={api} storage={memoryStorage({ [PREFS_KEY]: JSON.stringify({ theme: 'auto' }) })} desktop={false} />);
    });
    expect(themes()).toHaveLength(1);
    fake.uninstall();
  });

  it('replaces the app by the reload screen after a rendering error', () => {
    const Broken = () => {
      throw new Error('kaput');
    };
    const quiet = console.error;
    console.error = () => {};
    render(
      <ErrorBoundary>
        <Broken />
      </ErrorBoundary>,
    );
    console.error = quiet;
    expect(screen.getByText('Something went wrong')).toBeTruthy();
    expect(screen.getByText('kaput')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Reload' })).toBeTruthy();
  });
});
