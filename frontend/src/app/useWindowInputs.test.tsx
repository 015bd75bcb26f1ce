import { act, cleanup, fireEvent } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { menuEventTable } from '../actions/menuEventTable';
import { INBOX_PROJECT_ID } from '../model/types';
import { USER_GUIDE_URL } from '../rules/feedbackMail';
import { installFakeInternals } from '../testing/fakeInternals';
import { makeProject, makeTask } from '../testing/fixtures';
import { renderApp } from '../testing/renderApp';

const snapshot = {
  projects: [makeProject({ id: 'p1' })],
  tasks: [
    makeTask({ id: 'i1', projectId: INBOX_PROJECT_ID, title: 'First', sortOrder: 0 }),
    makeTask({ id: 'i2', projectId: INBOX_PROJECT_ID, title: 'Second', sortOrder: 1 }),
  ],
};
const prefs = { navFilter: 'anytime' };

/** Presses a key on the target (the window unless given); true when the page left its default alone. */
const press = (key: string, mods: Partial<KeyboardEventInit> = {}, target: Element | Window = window) => fireEvent.keyDown(target, { key, ...mods });

afterEach(cleanup);

describe('the window key handler', () => {
  const frames: FrameRequestCallback[] = [];
  beforeEach(() => {
    vi.stubGlobal('requestAnimationFrame', (run: FrameRequestCallback) => frames.push(run));
    Element.prototype.scrollIntoView = vi.fn();
    return () => vi.unstubAllGlobals();
  });

  it('undoes a page change with Ctrl+Z outside fields and leaves Ctrl+Z in a field to the field', async () => {
    const app = await renderApp(snapshot, prefs);
    act(() => app.ops().tasks.change('i1', { title: 'Renamed' }));
    const search = document.querySelector<HTMLInputElement>('.search-input')!;
    expect(press('z', { ctrlKey: true }, search)).toBe(true);
    expect(app.state().entities.tasks[0]!.title).toBe('Renamed');
    expect(press('z', { ctrlKey: true })).toBe(false);
    expect(app.state().entities.tasks[0]!.title).toBe('First');
    // A real Ctrl+Shift+Z arrives as "Z".
    press('Z', { ctrlKey: true, shiftKey: true });
    expect(app.state().entities.tasks[0]!.title).toBe('Renamed');
  });

  it('switches views with Tab while typing and with the plain digits outside fields', async () => {
    const app = await renderApp(snapshot, prefs);
    const search = document.querySelector<HTMLInputElement>('.search-input')!;
    search.focus();
    expect(press('Tab', {}, search)).toBe(false);
    expect(app.state().navigation.view).toBe('timeline');
    expect(document.activeElement).toBe(search);
    press('3', {}, search);
    expect(app.state().navigation.view).toBe('timeline');
    press('1');
    expect(app.state().navigation.view).toBe('task');
  });

  it('goes to the next card with ArrowDown and scrolls the selected card into view', async () => {
    const app = await renderApp(snapshot, prefs);
    act(() => app.ops().panel.open({ type: 'task', mode: 'view', id: 'i1' }));
    expect(press('ArrowDown')).toBe(false);
    expect(app.state().shown.panel).toEqual({ type: 'task', mode: 'view', id: 'i2' });
    act(() => frames.splice(0).forEach((run) => run(0)));
    const scrolled = vi.mocked(Element.prototype.scrollIntoView).mock.contexts as Element[];
    expect(scrolled.map((el) => el.getAttribute('data-task-id'))).toEqual(['i2']);
    // Nothing below: the handling ends there, but nothing is prevented.
    expect(press('ArrowDown')).toBe(true);
  });

  it('empties the search and leaves its box on Escape', async () => {
    const app = await renderApp(snapshot, prefs);
    const search = document.querySelector<HTMLInputElement>('.search-input')!;
    act(() => app.ops().navigation.setSearch('Sec'));
    search.focus();
    press('Escape', {}, search);
    expect(app.state().navigation.search).toBe('');
    expect(document.activeElement).not.toBe(search);
  });

  it('sets the new-task panel with Ctrl+N in a browser, keeping the hover text; inside the shell the menu has that key', async () => {
    const app = await renderApp(snapshot, prefs);
    act(() => app.ops().hover.set({ title: 'Hint', body: 'Body' }));
    expect(press('n', { ctrlKey: true })).toBe(false);
    expect(app.state().shown).toMatchObject({
      panel: { type: 'task', mode: 'create', projectId: INBOX_PROJECT_ID },
      hoverInfo: { title: 'Hint' },
    });
    cleanup();
    const fake = installFakeInternals();
    const shell = await renderApp(snapshot, prefs, true);
    expect(press('n', { ctrlKey: true })).toBe(true);
    expect(shell.state().shown.panel.type).toBe('none');
    fake.uninstall();
  });
});

describe('inside the shell', () => {
  let fake: ReturnType<typeof installFakeInternals>;
  afterEach(() => {
    cleanup();
    fake.uninstall();
  });

  const listens = () => fake.sent.filter((s) => s.cmd === 'plugin:event|listen').map((s) => s.args as { event: string; handler: number });
  const emit = (event: string, payload: unknown = null) =>
    act(() => fake.internals.runCallback(listens().find((l) => l.event === event)!.handler, { event, id: 1, payload }));
  const shellPage = async () => {
    let eventId = 0;
    fake = installFakeInternals((cmd) => {
      if (cmd === 'plugin:event|listen') return (eventId += 1);
      if (cmd === 'get_platform_info') return 'Debian GNU/Linux 12 (x86_64)';
      return null;
    });
    const app = await renderApp(snapshot, prefs, true);
    // The quit request and the menu events.
    await vi.waitFor(() => expect(listens()).toHaveLength(menuEventTable.length + 1));
    return app;
  };

  it('listens once to each menu event and runs its action, ignoring those without one yet', async () => {
    const app = await shellPage();
    emit('menu-new-project');
    expect(app.state().shown.panel).toEqual({ type: 'project', mode: 'create' });
    emit('menu-view', 'timebox');
    emit('menu-zoom-in');
    emit('menu-toggle-sidebar');
    emit('menu-about');
    emit('menu-import-csv');
    expect(app.state().navigation.view).toBe('timebox');
    expect(app.state().prefs).toMatchObject({ uiScale: 1.35, sidebarCollapsed: true });
    app.view.unmount();
    await vi.waitFor(() => expect(fake.sent.filter((s) => s.cmd === 'plugin:event|unlisten')).toHaveLength(menuEventTable.length + 1));
  });

  it('answers the shell’s quit request once nothing is left to write', async () => {
    await shellPage();
    emit('quit-requested');
    await vi.waitFor(() => expect(fake.sent.filter((s) => s.cmd === 'plugin:app|quit')).toHaveLength(1));
  });

  it('opens the user guide and the feedback mail, carrying the platform the shell reports', async () => {
    await shellPage();
    emit('menu-user-guide');
    emit('menu-send-feedback');
    await vi.waitFor(() => expect(fake.sent.filter((s) => s.cmd === 'plugin:shell|open')).toHaveLength(2));
    const [guide, mail] = fake.sent.filter((s) => s.cmd === 'plugin:shell|open').map((s) => (s.args as { path: string }).path);
    expect(guide).toBe(USER_GUIDE_URL);
    expect(decodeURIComponent(mail!)).toContain('\nPlatform: Debian GNU/Linux 12 (x86_64)\n');
  });

  it('keeps the web view’s own context menu from showing, which a browser page does not', async () => {
    await shellPage();
    expect(fireEvent.contextMenu(document.body)).toBe(false);
    cleanup();
    fake.uninstall();
    fake = installFakeInternals();
    await renderApp(snapshot, prefs, false);
    expect(fireEvent.contextMenu(document.body)).toBe(true);
  });
});
