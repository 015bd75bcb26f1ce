import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import type { DataApi } from '../api/types';
import { applyScale, applyTheme } from '../prefs/effects';
import { savePreferences, saveView, type PrefStorage } from '../prefs/prefs';
import { setBadgeLabel } from '../native/badge';
import { setWindowTheme } from '../native/windowTheme';
import { badgeCount } from '../rules/counts';
import { currentDay } from '../rules/days';
import { browserEnvironment, type Environment } from '../store/context';
import { createOperations } from '../store/operations';
import type { PageContextValue } from '../store/pageContext';
import { initialState, type PageState } from '../store/state';
import { createStore } from '../store/store';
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
const selectTasks = (s: PageState) => s.entities.tasks;
const selectDay = (s: PageState) => s.session.currentDay;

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
  const tasks = useSyncExternalStore(store.subscribe, read(selectTasks));
  const today = useSyncExternalStore(store.subscribe, read(selectDay));

  const loadStarted = useRef(false);
  useEffect(() => {
    if (loadStarted.current) return;
    loadStarted.current = true;
    void ops.load.loadInitial();
  }, [ops]);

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
    const count = badgeCount(tasks, prefs.badgeCount, today);
    void setBadgeLabel(count > 0 ? String(count) : undefined);
  }, [desktop, tasks, prefs.badgeCount, today]);

  return page;
}
