import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import type { DataApi } from '../api/types';
import { applyScale, applyTheme } from '../prefs/effects';
import { savePreferences, saveView, type PrefStorage } from '../prefs/prefs';
import { setBadgeLabel } from '../native/badge';
import { setWindowTheme } from '../native/windowTheme';
import { currentDay } from '../rules/days';
import { browserEnvironment, type Environment } from '../store/context';
import { selectBadgeCount } from '../store/derived';
import { createOperations } from '../store/operations';
import type { PageContextValue } from '../store/pageContext';
import { initialState, type PageState } from '../store/state';
import { createStore } from '../store/store';
import { keepViewListsWarm } from '../store/warmViews';
import { useWindowInputs } from './useWindowInputs';

export const DAY_CHECK_MS = 60_000;

export interface AppShellOptions {
  api: DataApi;
  storage: PrefStorage | undefined;
  desktop: boolean;
  env?: Environment;
}

/** Safe access: some embedders forbid storage and throw on the property itself. */
export function browserStorage(): PrefStorage | undefined {
  try {
    return window.localStorage;
  } catch {
    return undefined;
  }
}

const selectPrefs = (s: PageState) => s.prefs;
const selectView = (s: PageState) => s.navigation.view;
// Outside the desktop there is no badge, so its figure is not derived there.
const noBadge = () => 0;

/** The root's store and operations, and their effects on the document, the storage and the shell. */
export function useAppShell({ api, storage, desktop, env = browserEnvironment }: AppShellOptions): PageContextValue {
  const [page] = useState<PageContextValue>(() => {
    const store = createStore<PageState>(initialState(storage));
    return { store, ops: createOperations(store, api, env), desktop };
  });
  const { store, ops } = page;
  useWindowInputs(page);
  const read =
    <T>(select: (s: PageState) => T) =>
    () =>
      select(store.getState());
  const prefs = useSyncExternalStore(store.subscribe, read(selectPrefs));
  const view = useSyncExternalStore(store.subscribe, read(selectView));
  const badge = useSyncExternalStore(store.subscribe, read(desktop ? selectBadgeCount : noBadge));

  const loadStarted = useRef(false);
  useEffect(() => {
    if (loadStarted.current) return;
    loadStarted.current = true;
    void ops.load.loadInitial();
  }, [ops]);

  useEffect(() => keepViewListsWarm(store), [store]);

  useEffect(() => {
    const timer = window.setInterval(() => ops.day.refreshDay(currentDay()), DAY_CHECK_MS);
    return () => window.clearInterval(timer);
  }, [ops]);

  useEffect(() => savePreferences(storage, prefs), [storage, prefs]);
  useEffect(() => saveView(storage, view), [storage, view]);
  useEffect(() => applyTheme(prefs.theme), [prefs.theme]);
  useEffect(() => {
    if (desktop) void setWindowTheme(prefs.theme);
  }, [desktop, prefs.theme]);
  useEffect(() => applyScale(prefs.uiScale), [prefs.uiScale]);

  useEffect(() => {
    if (!desktop) return;
    void setBadgeLabel(badge > 0 ? String(badge) : undefined);
  }, [desktop, badge]);

  return page;
}
