import { act, render } from '@testing-library/react';
import type { Snapshot } from '../model/types';
import { PREFS_KEY } from '../prefs/prefs';
import { AppView } from '../app/AppView';
import { useAppShell, type AppShellOptions } from '../app/useAppShell';
import { performAction, type ActionName } from '../actions/registry';
import { PageContext, type PageContextValue } from '../store/pageContext';
import { inboxArea, inboxProject } from './fixtures';
import { recordingApi } from './recordingApi';

/** The whole page over a recording data API, loaded with the Inbox, `snapshot` and the stored preferences `prefs`. */
export async function renderApp(snapshot: Snapshot, prefs: Record<string, unknown> = {}, desktop = false) {
  // The store always holds the Inbox; tests name only what they add to it.
  const full = { ...snapshot, areas: [inboxArea, ...(snapshot.areas ?? [])], projects: [inboxProject, ...(snapshot.projects ?? [])] };
  const recorder = recordingApi({ snapshots: [full] });
  const entries: Record<string, string> = { [PREFS_KEY]: JSON.stringify(prefs) };
  const storage = { getItem: (k: string) => entries[k] ?? null, setItem: (k: string, v: string) => void (entries[k] = v) };
  let view!: ReturnType<typeof render>;
  const latest: { app?: PageContextValue } = {};
  await act(async () => {
    view = render(<ExposedShell options={{ api: recorder.api, storage, desktop }} latest={latest} />);
  });
  return {
    ...recorder,
    view,
    storedPrefs: () => JSON.parse(entries[PREFS_KEY]!),
    /** The root's operations, for changes that come from outside the views under test. */
    ops: () => latest.app!.ops,
    state: () => latest.app!.store.getState(),
    /** Runs an action by name, as a key or a menu event would. */
    perform: (name: ActionName) => {
      const { ops, store, desktop: inShell } = latest.app!;
      return performAction(name, { ops, state: store.getState(), desktop: inShell });
    },
  };
}

export const columnIds = () => [...document.querySelectorAll<HTMLElement>('.task-column')].map((c) => c.dataset.projectId);
export const card = (id: string) => document.querySelector<HTMLElement>(`.task-card[data-task-id="${id}"]`)!;
export const column = (id: string) => document.querySelector<HTMLElement>(`.task-column[data-project-id="${id}"]`)!;

/** The root as AppShell builds it, with its value handed out to the test. */
function ExposedShell({ options, latest }: { options: AppShellOptions; latest: { app?: PageContextValue } }) {
  const app = useAppShell(options);
  latest.app = app;
  return (
    <PageContext.Provider value={app}>
      <AppView />
    </PageContext.Provider>
  );
}
