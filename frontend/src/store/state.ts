import type { Area, Project, TagDef, Task, TimeBlock } from '../model/types';
import { fallbackTags, seedState } from '../model/seed';
import { currentDay } from '../rules/days';
import type { FocusFilter } from '../rules/focus';
import { loadPreferences, loadView, shownView, type PrefStorage, type Preferences, type View } from '../prefs/prefs';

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
  save(): void;
}

export interface PageState {
  areas: Area[];
  projects: Project[];
  tasks: Task[];
  tags: TagDef[];
  timeBlocks: TimeBlock[];

  view: View;
  panel: Panel;
  focus: FocusFilter;
  selectedProjectId: string | undefined;
  selectedAreaId: string | undefined;
  tagFilter: string | undefined;
  search: string;
  expandedCards: ReadonlySet<string>;
  notices: Notice[];
  confirmation: Confirmation | null;
  hoverInfo: HoverInfo | null;
  loaded: boolean;
  firstStart: boolean;
  /** Index into the timeline day widths. */
  timelineZoom: number;
  csvImport: unknown;
  prefs: Preferences;
  currentDay: string;
}

export function initialState(storage: PrefStorage | undefined, today: string = currentDay()): PageState {
  const prefs = loadPreferences(storage);
  return {
    areas: seedState.areas.map((a) => ({ ...a })),
    projects: seedState.projects.map((p) => ({ ...p })),
    tasks: [],
    tags: fallbackTags.map((t) => ({ ...t })),
    timeBlocks: [],
    view: shownView(loadView(storage), prefs),
    panel: { type: 'none' },
    focus: prefs.navFilter,
    selectedProjectId: undefined,
    selectedAreaId: undefined,
    tagFilter: undefined,
    search: '',
    expandedCards: new Set(),
    notices: [],
    confirmation: null,
    hoverInfo: null,
    loaded: false,
    firstStart: false,
    timelineZoom: 2,
    csvImport: null,
    prefs,
    currentDay: today,
  };
}
