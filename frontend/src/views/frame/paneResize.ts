import { createContext, useContext, useEffect, useMemo, useRef } from 'react';
import type { Preferences } from '../../prefs/prefs';

export type PaneKind = 'sidebar' | 'column' | 'tl-label' | 'tb-sidebar';

interface PaneBounds {
  /** Also the width a double click on the handle brings back. */
  initial: number;
  least: number;
  most: number;
}

export const paneBounds: Record<PaneKind, PaneBounds> = {
  sidebar: { initial: 200, least: 120, most: 350 },
  column: { initial: 260, least: 160, most: 500 },
  'tl-label': { initial: 380, least: 180, most: 600 },
  'tb-sidebar': { initial: 280, least: 180, most: 500 },
};

/** The width after the pointer travelled `dx` pixels from where the resize started. */
export function resizedWidth(kind: PaneKind, startWidth: number, dx: number): number {
  const { least, most } = paneBounds[kind];
  return Math.min(most, Math.max(least, startWidth + dx));
}

/** The preference change that gives a pane its width. */
export function paneWidthPatch(prefs: Preferences, kind: PaneKind, width: number, projectId?: string): Partial<Preferences> {
  switch (kind) {
    case 'sidebar':
      return { sidebarWidth: width };
    case 'tl-label':
      return { tlLabelWidth: width };
    case 'tb-sidebar':
      return { tbSidebarWidth: width };
    case 'column':
      return projectId === undefined ? {} : { columnWidths: { ...prefs.columnWidths, [projectId]: width } };
  }
}

export type StartResize = (event: { clientX: number; preventDefault(): void }, kind: PaneKind, startWidth: number, projectId?: string) => void;

interface Resize {
  kind: PaneKind;
  projectId: string | undefined;
  startX: number;
  startWidth: number;
}

/**
 * The one pane-resize gesture of the page. The document's move and release listeners are put in
 * place once, for the life of the frame, and do nothing while no resize runs.
 */
export function usePaneResize(getPrefs: () => Preferences, setPrefs: (patch: Partial<Preferences>) => void): StartResize {
  const running = useRef<Resize | null>(null);
  const latest = useRef({ getPrefs, setPrefs });
  latest.current = { getPrefs, setPrefs };

  useEffect(() => {
    const move = (event: MouseEvent) => {
      const resize = running.current;
      if (!resize) return;
      const width = resizedWidth(resize.kind, resize.startWidth, event.clientX - resize.startX);
      const { getPrefs: prefs, setPrefs: apply } = latest.current;
      apply(paneWidthPatch(prefs(), resize.kind, width, resize.projectId));
    };
    const release = () => {
      if (!running.current) return;
      running.current = null;
      document.body.classList.remove('resizing');
    };
    document.addEventListener('mousemove', move);
    document.addEventListener('mouseup', release);
    return () => {
      document.removeEventListener('mousemove', move);
      document.removeEventListener('mouseup', release);
      document.body.classList.remove('resizing');
    };
  }, []);

  return useMemo<StartResize>(
    () => (event, kind, startWidth, projectId) => {
      event.preventDefault();
      running.current = { kind, projectId, startX: event.clientX, startWidth };
      document.body.classList.add('resizing');
    },
    [],
  );
}

/** The frame's one resize gesture, for the handles of the panes inside it. */
export const PaneResizeContext = createContext<StartResize | null>(null);

export function useStartResize(): StartResize {
  const startResize = useContext(PaneResizeContext);
  if (!startResize) throw new Error('useStartResize outside the frame');
  return startResize;
}
