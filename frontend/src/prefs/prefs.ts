// The page's presentation choices and their two web-storage entries.
import { badgeModes, type BadgeMode } from '../model/tables';
import { focusFilterKeys, isFocusFilter, type FocusFilter } from '../model/tables';

export const VIEW_KEY = 'quillmore-view';
export const PREFS_KEY = 'quillmore-ui-prefs';

export const views = ['task', 'timeline', 'timebox'] as const;
export type View = (typeof views)[number];
export type Theme = 'light' | 'dark' | 'auto';

export interface DisplayToggles {
  showDueDate: boolean;
  showWhenDate: boolean;
  showTags: boolean;
  showChecklist: boolean;
  showNotesIndicator: boolean;
  showStatusLabel: boolean;
}

export interface Preferences {
  visibleFocusFilters: FocusFilter[];
  cardDisplay: DisplayToggles;
  tlDisplay: DisplayToggles;
  tbDisplay: DisplayToggles;
  tbStartHour: number;
  tbEndHour: number;
  theme: Theme;
  hideInbox: boolean;
  hideTimelineView: boolean;
  hideTimeboxView: boolean;
  tbClearDaily: boolean;
  sidebarWidth: number;
  sidebarCollapsed: boolean;
  columnWidths: Record<string, number>;
  columnOrder: string[];
  groupByArea: boolean;
  hideEmptyColumns: boolean;
  tlLabelWidth: number;
  tbSidebarWidth: number;
  uiScale: number;
  badgeCount: BadgeMode;
  focusCollapsed: boolean;
  projectsCollapsed: boolean;
  tagFilterCollapsed: boolean;
  sidebarCollapsedAreas: Set<string>;
  tlCollapsedProjects: Set<string>;
  navFilter: FocusFilter;
}

const cardDefaults: DisplayToggles = {
  showDueDate: true,
  showWhenDate: false,
  showTags: true,
  showChecklist: true,
  showNotesIndicator: true,
  showStatusLabel: true,
};

export function defaultPreferences(): Preferences {
  return {
    visibleFocusFilters: [...focusFilterKeys],
    cardDisplay: { ...cardDefaults },
    tlDisplay: { ...cardDefaults, showDueDate: false },
    tbDisplay: { ...cardDefaults },
    tbStartHour: 9,
    tbEndHour: 17,
    theme: 'auto',
    hideInbox: false,
    hideTimelineView: false,
    hideTimeboxView: false,
    tbClearDaily: false,
    sidebarWidth: 200,
    sidebarCollapsed: false,
    columnWidths: {},
    columnOrder: [],
    groupByArea: false,
    hideEmptyColumns: true,
    tlLabelWidth: 380,
    tbSidebarWidth: 280,
    uiScale: 1.3,
    badgeCount: 'off',
    focusCollapsed: false,
    projectsCollapsed: false,
    tagFilterCollapsed: true,
    sidebarCollapsedAreas: new Set(),
    tlCollapsedProjects: new Set(),
    navFilter: 'anytime',
  };
}

/**
 * Beside the 27 preferences the record keeps the focus filter keys the page knew when it saved
 * the visible list. Only keys missing from that record are new since then and get shown; a key
 * the record knows but the list lacks was hidden by the user and stays hidden.
 */
export const KNOWN_FILTERS_KEY = 'knownFocusFilters';

type Raw = Record<string, unknown>;

const isObject = (v: unknown): v is Raw => v !== null && typeof v === 'object' && !Array.isArray(v);
const isNumber = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);
const isBoolean = (v: unknown): v is boolean => typeof v === 'boolean';

function loadToggles(value: unknown, defaults: DisplayToggles): DisplayToggles {
  if (!isObject(value)) return { ...defaults };
  const out = { ...defaults };
  for (const key of Object.keys(defaults) as (keyof DisplayToggles)[]) {
    if (isBoolean(value[key])) out[key] = value[key];
  }
  return out;
}

function loadVisibleFilters(saved: unknown, known: unknown): FocusFilter[] | undefined {
  if (!Array.isArray(saved)) return undefined;
  const seen = new Set<FocusFilter>();
  for (const entry of saved) {
    // "inbox" was the old name of the filter now called "anytime".
    const key = entry === 'inbox' ? 'anytime' : entry;
    if (isFocusFilter(key)) seen.add(key);
  }
  // A list saved before the page recorded its known keys: only its own keys count as seen.
  const knownKeys = new Set<string>(Array.isArray(known) ? known.map((k) => (k === 'inbox' ? 'anytime' : k)) : seen);
  for (const key of focusFilterKeys) if (!knownKeys.has(key)) seen.add(key);
  return focusFilterKeys.filter((key) => seen.has(key));
}

function loadIdSet(value: unknown): Set<string> | undefined {
  return Array.isArray(value) ? new Set(value.filter((v): v is string => typeof v === 'string')) : undefined;
}

function loadWidths(value: unknown): Record<string, number> | undefined {
  if (!isObject(value)) return undefined;
  const out: Record<string, number> = {};
  for (const [id, width] of Object.entries(value)) if (isNumber(width)) out[id] = width;
  return out;
}

/** Reads the record key by key; a key of the wrong kind falls back to its default alone. */
export function parsePreferences(text: string | null): Preferences {
  let raw: Raw = {};
  try {
    const parsed: unknown = text === null ? {} : JSON.parse(text);
    if (isObject(parsed)) raw = parsed;
  } catch {
    // Unreadable: every key takes its default.
  }
  const p = defaultPreferences();
  const bool = (key: keyof Preferences) => (isBoolean(raw[key]) ? (raw[key] as boolean) : (p[key] as boolean));
  const num = (key: keyof Preferences) => (isNumber(raw[key]) ? (raw[key] as number) : (p[key] as number));

  p.visibleFocusFilters = loadVisibleFilters(raw.visibleFocusFilters, raw[KNOWN_FILTERS_KEY]) ?? p.visibleFocusFilters;
  p.cardDisplay = loadToggles(raw.cardDisplay, p.cardDisplay);
  p.tlDisplay = loadToggles(raw.tlDisplay, p.tlDisplay);
  p.tbDisplay = loadToggles(raw.tbDisplay, p.tbDisplay);
  p.tbStartHour = num('tbStartHour');
  p.tbEndHour = num('tbEndHour');
  if (raw.theme === 'light' || raw.theme === 'dark' || raw.theme === 'auto') p.theme = raw.theme;
  p.hideInbox = bool('hideInbox');
  p.hideTimelineView = bool('hideTimelineView');
  p.hideTimeboxView = bool('hideTimeboxView');
  p.tbClearDaily = bool('tbClearDaily');
  p.sidebarWidth = num('sidebarWidth');
  p.sidebarCollapsed = bool('sidebarCollapsed');
  p.columnWidths = loadWidths(raw.columnWidths) ?? p.columnWidths;
  if (Array.isArray(raw.columnOrder)) p.columnOrder = raw.columnOrder.filter((v): v is string => typeof v === 'string');
  p.groupByArea = bool('groupByArea');
  p.hideEmptyColumns = bool('hideEmptyColumns');
  p.tlLabelWidth = num('tlLabelWidth');
  p.tbSidebarWidth = num('tbSidebarWidth');
  p.uiScale = num('uiScale');
  if ((badgeModes as readonly unknown[]).includes(raw.badgeCount)) p.badgeCount = raw.badgeCount as BadgeMode;
  p.focusCollapsed = bool('focusCollapsed');
  p.projectsCollapsed = bool('projectsCollapsed');
  p.tagFilterCollapsed = bool('tagFilterCollapsed');
  p.sidebarCollapsedAreas = loadIdSet(raw.sidebarCollapsedAreas) ?? p.sidebarCollapsedAreas;
  p.tlCollapsedProjects = loadIdSet(raw.tlCollapsedProjects) ?? p.tlCollapsedProjects;
  if (isFocusFilter(raw.navFilter)) p.navFilter = raw.navFilter;
  return p;
}

/** The JSON text of the record: the 27 keys in their fixed order, then the known filter keys. */
export function serializePreferences(p: Preferences): string {
  return JSON.stringify({
    visibleFocusFilters: p.visibleFocusFilters,
    cardDisplay: p.cardDisplay,
    tlDisplay: p.tlDisplay,
    tbDisplay: p.tbDisplay,
    tbStartHour: p.tbStartHour,
    tbEndHour: p.tbEndHour,
    theme: p.theme,
    hideInbox: p.hideInbox,
    hideTimelineView: p.hideTimelineView,
    hideTimeboxView: p.hideTimeboxView,
    tbClearDaily: p.tbClearDaily,
    sidebarWidth: p.sidebarWidth,
    sidebarCollapsed: p.sidebarCollapsed,
    columnWidths: p.columnWidths,
    columnOrder: p.columnOrder,
    groupByArea: p.groupByArea,
    hideEmptyColumns: p.hideEmptyColumns,
    tlLabelWidth: p.tlLabelWidth,
    tbSidebarWidth: p.tbSidebarWidth,
    uiScale: p.uiScale,
    badgeCount: p.badgeCount,
    focusCollapsed: p.focusCollapsed,
    projectsCollapsed: p.projectsCollapsed,
    tagFilterCollapsed: p.tagFilterCollapsed,
    sidebarCollapsedAreas: [...p.sidebarCollapsedAreas],
    tlCollapsedProjects: [...p.tlCollapsedProjects],
    navFilter: p.navFilter,
    [KNOWN_FILTERS_KEY]: [...focusFilterKeys],
  });
}

/** Storage that may be missing or may throw (private mode, quota): every failure counts as empty. */
export type PrefStorage = Pick<Storage, 'getItem' | 'setItem'>;

function safeGet(storage: PrefStorage | undefined, key: string): string | null {
  try {
    return storage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function loadPreferences(storage: PrefStorage | undefined): Preferences {
  return parsePreferences(safeGet(storage, PREFS_KEY));
}

export function savePreferences(storage: PrefStorage | undefined, prefs: Preferences): void {
  try {
    storage?.setItem(PREFS_KEY, serializePreferences(prefs));
  } catch {
    // The page keeps running on its in-memory values.
  }
}

export function loadView(storage: PrefStorage | undefined): View {
  const saved = safeGet(storage, VIEW_KEY);
  return (views as readonly (string | null)[]).includes(saved) ? (saved as View) : 'task';
}

export function saveView(storage: PrefStorage | undefined, view: View): void {
  try {
    storage?.setItem(VIEW_KEY, view);
  } catch {
    // Ignored like every storage write failure.
  }
}

/** The view to show when the chosen one is hidden by its preference. */
export function shownView(view: View, prefs: Pick<Preferences, 'hideTimelineView' | 'hideTimeboxView'>): View {
  if (view === 'timeline' && prefs.hideTimelineView) return 'task';
  if (view === 'timebox' && prefs.hideTimeboxView) return 'task';
  return view;
}

/** The view after `view` in the cycle task → timeline → timebox → task, skipping the hidden ones. */
export function nextView(view: View, prefs: Pick<Preferences, 'hideTimelineView' | 'hideTimeboxView'>): View {
  const order: View[] = ['task', 'timeline', 'timebox'];
  for (let step = 1; step < order.length; step += 1) {
    const candidate = order[(order.indexOf(view) + step) % order.length]!;
    if (shownView(candidate, prefs) === candidate) return candidate;
  }
  return 'task';
}
