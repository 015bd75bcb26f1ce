import type { DataApi, Reply } from '../api/types';
import type { Task, TimeBlock } from '../model/types';
import { quitApp } from '../native/app';
import { systemTextFiles, type TextFiles } from '../native/textFiles';
import type { UndoHistory } from '../undo/UndoHistory';
import { cycleDialogFocus, editFocusedField, takesText, type FieldEdit } from './documentFocus';
import type { PageState } from './state';
import type { Store } from './store';

/** What the operations need from their surroundings; tests hand in fakes. */
export interface Environment {
  setTimeout(callback: () => void, ms: number): unknown;
  /** Takes the keyboard focus away from the focused element. */
  blurActiveElement(): void;
  /** Puts the keyboard focus into the top bar's search box. */
  focusSearchBox(): void;
  log(...values: unknown[]): void;
  /** The file dialogs and text files of CSV export and import. */
  files: TextFiles;
  /** Whether the top bar's search box has the keyboard focus; false where there is no document. */
  searchBoxFocused?(): boolean;
  /** On the next frame, scrolls the element marked as the selected task into view, as little as needed. */
  revealSelectedTask?(): void;
  /** Whether a text field (not a box, a select or a button) has the keyboard focus. */
  textFieldFocused?(): boolean;
  /** Undoes, redoes or selects all of the focused text field's text; nothing without one. */
  editFocusedField?(edit: FieldEdit): void;
  /** Moves the focus round the controls of the dialog that holds the keyboard. */
  cycleDialogFocus?(step: 1 | -1): void;
  /** Tells the desktop shell that it may quit now; only the shell asks the page about quitting. */
  quitApp(): Promise<void>;
  /** Resolves once the next frame has been painted; absent where nothing is painted. */
  afterNextPaint?(): Promise<void>;
}

export const browserEnvironment: Environment = {
  setTimeout: (callback, ms) => window.setTimeout(callback, ms),
  blurActiveElement: () => {
    const active = document.activeElement;
    if (active instanceof HTMLElement) active.blur();
  },
  focusSearchBox: () => document.querySelector<HTMLInputElement>('.search-input')?.focus(),
  log: (...values) => console.error(...values),
  files: systemTextFiles,
  searchBoxFocused: () => document.activeElement?.classList.contains('search-input') ?? false,
  revealSelectedTask: () =>
    window.requestAnimationFrame(() =>
      document.querySelector('.task-selected')?.scrollIntoView({ block: 'nearest', inline: 'nearest', behavior: 'smooth' }),
    ),
  textFieldFocused: () => takesText(document.activeElement),
  editFocusedField,
  cycleDialogFocus,
  quitApp,
  // A task queued from a frame callback runs once that frame has been painted.
  afterNextPaint: () => new Promise((resolve) => window.requestAnimationFrame(() => window.setTimeout(resolve, 0))),
};

/** What every operation group is built on: the store, the data API and the undo history. */
export interface OpsContext {
  api: DataApi;
  history: UndoHistory;
  env: Environment;
  get(): PageState;
  update: Store<PageState>['update'];
  /** Starts a data call in the background; a failure becomes a notice. */
  send(call: Promise<Reply<unknown>>): void;
  setTasks(change: (tasks: Task[]) => Task[]): void;
  /** The task held under `id`, looked up rather than searched for among every task. */
  task(id: string): Task | undefined;
  /** Replaces the task held under `id` by `change` of it; every other task keeps its place and object. */
  changeTask(id: string, change: (task: Task) => Task): void;
  setBlocks(change: (blocks: TimeBlock[]) => TimeBlock[]): void;
}
