import type { DataApi, Reply } from '../api/types';
import type { Task, TimeBlock } from '../model/types';
import type { UndoHistory } from '../undo/UndoHistory';
import type { FormHandle, PageState } from './state';
import type { Store } from './store';

/** What the operations need from their surroundings; tests hand in fakes. */
export interface Environment {
  setTimeout(callback: () => void, ms: number): unknown;
  /** Takes the keyboard focus away from the focused element. */
  blurActiveElement(): void;
  log(...values: unknown[]): void;
}

export const browserEnvironment: Environment = {
  setTimeout: (callback, ms) => window.setTimeout(callback, ms),
  blurActiveElement: () => {
    const active = document.activeElement;
    if (active instanceof HTMLElement) active.blur();
  },
  log: (...values) => console.error(...values),
};

/** Editors that lend the root a handle while they are shown. */
export interface FormHandles {
  settings: FormHandle | null;
  taskEditor: FormHandle | null;
}

export interface OpsContext {
  store: Store<PageState>;
  api: DataApi;
  history: UndoHistory;
  env: Environment;
  handles: FormHandles;
  /** Starts a data call in the background; a failure becomes a notice. */
  send(call: Promise<Reply<unknown>>): void;
  get(): PageState;
  setTasks(change: (tasks: Task[]) => Task[]): void;
  setBlocks(change: (blocks: TimeBlock[]) => TimeBlock[]): void;
}
