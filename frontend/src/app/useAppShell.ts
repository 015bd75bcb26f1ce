import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import type { DataApi } from '../api/types';
import { applyScale, applyTheme } from '../prefs/effects';
import { savePreferences, saveView, type PrefStorage } from '../prefs/prefs';
import { setBadgeLabel } from '../native/badge';
import { badgeCount } from '../rules/counts';
import { currentDay } from '../rules/days';
import { browserEnvironment, type Environment } from '../store/context';
import { createOperations } from '../store/operations';
import { initialState, type PageState } from '../store/state';
import { createStore } from '../store/store';
import { useDerived } from '../store/useDerived';
import type { AppValue } from './AppContext';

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

/** The root's state, its effects on the document and the shell, and its operations. */
export function useAppShell({ api, storage, desktop, env = browserEnvironment }: AppShellOptions): AppValue {
  const [{ store, ops }] = useState(() => {
    const store = createStore<PageState>(initialState(storage));
    return { store, ops: createOperations(store, api, env) };
  });
  const state = useSyncExternalStore(store.subscribe, store.getState);
  const derived = useDerived(state);
  const { prefs, view, tasks } = state;

  const loadStarted = useRef(false);
  useEffect(() => {
    if (loadStarted.current) return;
    loadStarted.current = true;
    void ops.loadInitial();
  }, [ops]);

  useEffect(() => {
    const timer = window.setInterval(() => ops.refreshDay(currentDay()), DAY_CHECK_MS);
    return () => window.clearInterval(timer);
  }, [ops]);

  useEffect(() => savePreferences(storage, prefs), [storage, prefs]);
  useEffect(() => saveView(storage, view), [storage, view]);
  useEffect(() => applyTheme(prefs.theme), [prefs.theme]);
  useEffect(() => applyScale(prefs.uiScale), [prefs.uiScale]);

  useEffect(() => {
    if (!desktop) return;
    const count = badgeCount(tasks, prefs.badgeCount, state.currentDay);
    void setBadgeLabel(count > 0 ? String(count) : undefined);
  }, [desktop, tasks, prefs.badgeCount, state.currentDay]);

  return { state, derived, ops, store, desktop };
}
