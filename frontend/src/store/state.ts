import { seededEntities, type Entities } from './firstLoad';
import type { CsvImportState } from '../csv/importState';
import { currentDay } from '../rules/days';
import type { FocusFilter } from '../model/tables';
import { INITIAL_ZOOM } from '../rules/timeline/zoom';
import { loadPreferences, loadView, shownView, type PrefStorage, type Preferences, type View } from '../prefs/prefs';
import { initialTimeboxState, type TimeboxState } from './timeboxState';

export type PanelMode = 'view' | 'edit' | 'create';

/** What the detail panel shows. */
export type Panel =
  | { type: 'none' }
  | { type: 'task'; mode: PanelMode; id?: string; projectId?: string }
  | { type: 'project'; mode: PanelMode; id?: string; areaId?: string }
  | { type: 'area'; mode: PanelMode; id?: string }
  | { type: 'tags' }
  | { type: 'focusSettings' }
  | { type: 'appSettings' };

export interface Notice {
  id: string;
  message: string;
}

export interface Confirmation {
  message: string;
  /** "delete" offers Cancel and a confirm button; any other variant Discard and Save. */
  variant: 'delete' | 'save';
  confirmLabel?: string;
  onSave: () => void;
  onDiscard?: () => void;
}

export interface HoverInfo {
  title: string;
  body: string;
  tags?: string[];
}

/** The handle an editor lends the root so that navigation can ask before discarding its changes. */
export interface FormHandle {
  isDirty(): boolean;
  /** Saves the form; false when it refused (the form then stays open with its edits). */
  save(): void | boolean;
  /** Undoes what the form applied live while it was edited (the settings' scale preview). */
  discard?(): void;
}

/** The task context menu: where it was asked for and for which task. */
export interface ContextMenu {
  x: number;
  y: number;
  taskId: string;
}

/** The client copy of the store's records; written only by the entity operation groups. */
export type { Entities } from './firstLoad';

/** Where the user is: the shown view, the focus filter, the selection, the search and the tag filter. */
export interface Navigation {
  view: View;
  focus: FocusFilter;
  selectedProjectId: string | undefined;
  selectedAreaId: string | undefined;
  tagFilter: string | undefined;
  search: string;
}

/** What is laid over the views: the detail panel, the question asked, the dialogs, the notices and the hover text. */
export interface Shown {
  panel: Panel;
  confirmation: Confirmation | null;
  shortcutsDialog: boolean;
  aboutDialog: boolean;
  contextMenu: ContextMenu | null;
  notices: Notice[];
  hoverInfo: HoverInfo | null;
  /** The CSV import whose mapping dialog is open. */
  csvImport: CsvImportState | null;
}

/** The Task View's own state, lost at reload. */
export interface TaskViewState {
  expandedCards: ReadonlySet<string>;
}

/** The Timeline View's own state, lost at reload: the zoom step and the bars whose checklist is listed. */
export interface TimelineState {
  zoom: number;
  expandedChecklists: ReadonlySet<string>;
}
export type { TimeboxState } from './timeboxState';

/**
 * The page's life: whether a load of the store has answered, why the first one failed, whether it
 * found a fresh store, the changes the store refused, and the day the clock shows.
 */
export interface Session {
  /** True once a load has answered; until then no data call is sent. */
  loaded: boolean;
  /** The store's own reason while the first load has failed and no retry is under way. */
  loadFailure: string | null;
  firstStart: boolean;
  /** The store's reason for each change it refused that is still on screen, oldest first. */
  refusals: readonly string[];
  currentDay: string;
}

/** The page state, one slice per owner; every slice is replaced whole when it changes, so selectors can compare by reference. */
export interface PageState {
  entities: Entities;
  navigation: Navigation;
  shown: Shown;
  taskView: TaskViewState;
  timeline: TimelineState;
  timebox: TimeboxState;
  session: Session;
  prefs: Preferences;
}

export function initialState(storage: PrefStorage | undefined, today: string = currentDay()): PageState {
  const prefs = loadPreferences(storage);
  return {
    entities: seededEntities(),
    navigation: {
      view: shownView(loadView(storage), prefs),
      focus: prefs.navFilter,
      selectedProjectId: undefined,
      selectedAreaId: undefined,
      tagFilter: undefined,
      search: '',
    },
    shown: {
      panel: { type: 'none' },
      confirmation: null,
      shortcutsDialog: false,
      aboutDialog: false,
      contextMenu: null,
      notices: [],
      hoverInfo: null,
      csvImport: null,
    },
    taskView: { expandedCards: new Set() },
    timeline: { zoom: INITIAL_ZOOM, expandedChecklists: new Set() },
    timebox: initialTimeboxState(),
    session: { loaded: false, loadFailure: null, firstStart: false, refusals: [], currentDay: today },
    prefs,
  };
}
