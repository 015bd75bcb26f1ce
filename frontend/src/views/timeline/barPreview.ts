// Where a bar is shown while a gesture holds it. Kept apart from the page state and keyed by task,
// so that a pointer move draws the one bar it moves and nothing else.
import { useCallback, useSyncExternalStore } from 'react';
import type { Span } from '../../rules/timeline/bars';

export interface BarPreview extends Span {
  /** Pixels the bar is shifted along the days and up or down. */
  dx: number;
  dy: number;
  /** A vertical drag: the bar is lifted and see-through. */
  lifted: boolean;
}

export interface BarPreviews {
  get(taskId: string): BarPreview | undefined;
  /** Shows the task's bar at `preview`, or as drawn from the task again with undefined. */
  set(taskId: string, preview: BarPreview | undefined): void;
  subscribe(taskId: string, listener: () => void): () => void;
}

export function createBarPreviews(): BarPreviews {
  const previews = new Map<string, BarPreview>();
  const listeners = new Map<string, Set<() => void>>();
  return {
    get: (taskId) => previews.get(taskId),
    set(taskId, preview) {
      if (previews.get(taskId) === preview) return;
      if (preview) previews.set(taskId, preview);
      else previews.delete(taskId);
      listeners.get(taskId)?.forEach((listener) => listener());
    },
    subscribe(taskId, listener) {
      let set = listeners.get(taskId);
      if (!set) listeners.set(taskId, (set = new Set()));
      set.add(listener);
      return () => {
        set.delete(listener);
        if (set.size === 0) listeners.delete(taskId);
      };
    },
  };
}

/** The task's bar preview; the component redraws only when that one changes. */
export function useBarPreview(previews: BarPreviews, taskId: string): BarPreview | undefined {
  const subscribe = useCallback((listener: () => void) => previews.subscribe(taskId, listener), [previews, taskId]);
  const get = () => previews.get(taskId);
  return useSyncExternalStore(subscribe, get, get);
}
